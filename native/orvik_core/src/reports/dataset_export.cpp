#include "orvik_core/reports/dataset_export.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/text/js_number.hpp"
#include "reports/report_csv.hpp"

namespace orvik_core::reports {

namespace {

using OJson = nlohmann::ordered_json;

struct Collection {
    const char* key;
    Rows ExportSource::*rows;
};

// The fifteen collections in the order of a whole-workspace JSON export.
constexpr Collection kCollections[] = {
    {"products", &ExportSource::products},
    {"customers", &ExportSource::customers},
    {"suppliers", &ExportSource::suppliers},
    {"salesQuotes", &ExportSource::salesQuotes},
    {"salesOrders", &ExportSource::salesOrders},
    {"purchaseOrders", &ExportSource::purchaseOrders},
    {"invoices", &ExportSource::invoices},
    {"customerPayments", &ExportSource::customerPayments},
    {"supplierPayments", &ExportSource::supplierPayments},
    {"stockMovements", &ExportSource::stockMovements},
    {"restaurantAreas", &ExportSource::restaurantAreas},
    {"restaurantTables", &ExportSource::restaurantTables},
    {"restaurantTableStates", &ExportSource::restaurantTableStates},
    {"restaurantOrders", &ExportSource::restaurantOrders},
    {"restaurantKitchenItems", &ExportSource::restaurantKitchenItems},
};

const Collection& collection(std::string_view key) {
    for (const auto& c : kCollections)
        if (key == c.key) return c;
    return kCollections[0];  // never reached: keys below are all listed
}

// Nested values sort their keys; the writer gives integers as integers and
// reals in the canonical form ("100.0", "1e16").
nlohmann::json sorted(const OJson& value) {
    switch (value.type()) {
        case OJson::value_t::object: {
            nlohmann::json out = nlohmann::json::object();
            for (const auto& [k, v] : value.items()) out[k] = sorted(v);
            return out;
        }
        case OJson::value_t::array: {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& v : value) out.push_back(sorted(v));
            return out;
        }
        case OJson::value_t::string:
            return value.get<std::string>();
        case OJson::value_t::boolean:
            return value.get<bool>();
        case OJson::value_t::number_integer:
            return value.get<std::int64_t>();
        case OJson::value_t::number_unsigned:
            return value.get<std::uint64_t>();
        case OJson::value_t::number_float:
            return value.get<double>();
        default:
            return nullptr;
    }
}

std::string compact(const OJson& value) { return orvik_common::json::write_json(sorted(value)); }

std::string indent_text(int level) { return std::string(static_cast<std::size_t>(std::max(level, 0)) * 2, ' '); }

const OJson* find(const Row& row, std::string_view key) {
    if (!row.is_object()) return nullptr;
    auto it = row.find(std::string(key));
    return it == row.end() ? nullptr : &*it;
}

void set_field(Row& row, const char* key, OJson value) { row[key] = std::move(value); }

// Rule A: the payment terms text shown for a stored number of days.
void set_payment_terms(Row& row) {
    std::string terms;
    const OJson* days = find(row, "paymentTermsDays");
    if (days && days->is_number()) {
        const double d = days->get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && d >= 0 && d <= 365)
            terms = d == 0 ? "Due on receipt" : "Net " + std::to_string(static_cast<int>(d));
    }
    set_field(row, "paymentTerms", terms);
}

using Lookup = std::map<std::string, std::string>;

Lookup lookup_of(const Rows& rows, const char* field) {
    Lookup out;
    for (const auto& row : rows) out[key_text(row, "id")] = key_text(row, field);
    return out;
}

// Rule C: a party's name where the id is known, else the id as it was.
void set_party_name(Row& row, const char* id_key, const char* name_key, const Lookup& names) {
    const OJson* id = find(row, id_key);
    auto it = names.find(cell_text(id));
    if (it != names.end())
        set_field(row, name_key, it->second);
    else
        set_field(row, name_key, id ? *id : OJson(nullptr));
}

struct TableSpec {
    const char* name;
    const char* collection;
    std::vector<std::string> columns;
};

const TableSpec kProducts{"Products",
                          "products",
                          {"sku", "name", "description", "category", "type", "unit", "onHand", "reorderPoint",
                           "unitCost", "unitPrice", "isActive"}};
const TableSpec kCustomers{"Customers",
                           "customers",
                           {"name", "contactName", "phone", "email", "billingAddress", "status", "creditLimit",
                            "balance", "paymentTerms", "defaultDiscountPercent", "tin", "vrn"}};
const TableSpec kSuppliers{"Suppliers",
                           "suppliers",
                           {"name", "contact", "phone", "email", "address", "status", "outstanding", "paymentTerms"}};
const TableSpec kSalesQuotes{
    "Sales Quotes",
    "salesQuotes",
    {"type", "number", "date", "customer", "status", "subtotal", "freight", "tax", "total", "remarks"}};
const TableSpec kSalesOrders{"Sales Orders",
                             "salesOrders",
                             {"type", "number", "date", "customer", "status", "subtotal", "freight", "tax", "total",
                              "paid", "invoiced", "terms", "salesRep", "remarks"}};
const TableSpec kPurchaseOrders{"Purchase Orders",
                                "purchaseOrders",
                                {"type", "number", "date", "expectedDate", "supplier", "status", "subtotal", "freight",
                                 "tax", "total", "paid", "remarks"}};
const TableSpec kRestaurant[] = {
    {"Restaurant Areas", "restaurantAreas", {"name", "sortOrder", "isActive"}},
    {"Restaurant Tables",
     "restaurantTables",
     {"areaId", "name", "code", "capacity", "x", "y", "width", "height", "shape", "rotation", "sortOrder", "isActive"}},
    {"Restaurant Table States", "restaurantTableStates", {"tableId", "serviceStatus", "note"}},
    {"Restaurant Orders",
     "restaurantOrders",
     {"number", "channel", "paymentStatus", "status", "tableId", "customer", "guestCount", "serverName", "openedAt",
      "sentAt", "paidAt", "closedAt", "subtotal", "tax", "discount", "total", "notes"}},
    {"Restaurant Kitchen Items",
     "restaurantKitchenItems",
     {"restaurantOrderId", "restaurantOrderLineId", "productId", "tableId", "channel", "quantity", "status", "note",
      "sentAt", "startedAt", "readyAt", "servedAt", "cancelledAt"}},
};
const TableSpec kInvoices{
    "Invoices", "invoices", {"number", "date", "customer", "status", "total", "paid", "balance", "sourceOrder"}};
const TableSpec kCustomerPayments{
    "Customer Payments",
    "customerPayments",
    {"number", "date", "customer", "invoiceId", "salesOrderId", "amount", "method", "reference"}};
const TableSpec kSupplierPayments{"Supplier Payments",
                                  "supplierPayments",
                                  {"number", "date", "supplier", "purchaseOrderId", "amount", "method", "reference"}};
const TableSpec kStockMovements{
    "Stock Movements",
    "stockMovements",
    {"number", "date", "product", "type", "qty", "location", "unitCost", "note", "relatedDocumentId", "recordedBy",
     "reasonCode", "occurredAt", "sourceSystem", "sourceId"}};

ExportTable table_of(const TableSpec& desc, Rows rows) { return ExportTable{desc.name, desc.columns, std::move(rows)}; }

// The table's rows taken out of the source.
ExportTable as_given(const TableSpec& desc, ExportSource& source) {
    return table_of(desc, std::move(source.*collection(desc.collection).rows));
}

ExportTable typed(const TableSpec& desc, ExportSource& source, const char* type) {
    Rows rows = std::move(source.*collection(desc.collection).rows);
    for (auto& row : rows) set_field(row, "type", type);
    return table_of(desc, std::move(rows));
}

std::vector<ExportTable> order_tables_of(ExportSource& source) {
    std::vector<ExportTable> out;
    out.push_back(typed(kSalesQuotes, source, "sales_quote"));
    out.push_back(typed(kSalesOrders, source, "sales_order"));
    out.push_back(typed(kPurchaseOrders, source, "purchase_order"));
    return out;
}

ExportTable terms_table(const TableSpec& desc, Rows rows) {
    for (auto& row : rows) set_payment_terms(row);
    return table_of(desc, std::move(rows));
}

std::vector<ExportTable> restaurant_tables_of(ExportSource& source) {
    std::vector<ExportTable> out;
    for (const auto& desc : kRestaurant) out.push_back(as_given(desc, source));
    return out;
}

// A row read from sorted JSON, with room for the derived values a table adds
// (three at most) so adding them never moves the members.
Row row_with_room(const nlohmann::json& object) {
    Row row = Row::object();
    auto& members = row.get_ref<Row::object_t&>();
    members.reserve(object.size() + 3);
    // The keys of an object are distinct already: no look-up per member.
    for (const auto& [key, value] : object.items()) members.emplace_back(key, Row(value));
    return row;
}

ExportTable invoices_table(Rows rows, const Lookup& order_numbers, const Lookup& customer_names) {
    for (auto& row : rows) {
        const OJson* total = find(row, "total");
        const OJson* paid = find(row, "paid");
        const double open = (total ? text::js_to_number(*total, 0) : 0.0) - (paid ? text::js_to_number(*paid, 0) : 0.0);
        set_field(row, "balance", std::max(open, 0.0));
        set_party_name(row, "customerId", "customer", customer_names);
        auto order = order_numbers.find(key_text(row, "salesOrderId"));
        set_field(row, "sourceOrder", order != order_numbers.end() ? order->second : std::string());
    }
    return table_of(kInvoices, std::move(rows));
}

ExportTable payments_table(const TableSpec& desc, Rows rows, const char* id_key, const char* name_key,
                           const Lookup& names) {
    for (auto& row : rows) set_party_name(row, id_key, name_key, names);
    return table_of(desc, std::move(rows));
}

std::string html_table(const ExportTable& table) {
    std::string out = "\n        <table>\n          <caption>";
    const OJson name = table.name;
    out += escape_html_value(&name);
    out += "</caption>\n          <thead>\n            <tr>";
    for (const auto& column : table.columns) {
        const OJson key = column;
        out += "<th>" + escape_html_value(&key) + "</th>";
    }
    out += "</tr>\n          </thead>\n          <tbody>\n            ";
    for (const auto& row : table.rows) {
        out += "\n                  <tr>";
        for (const auto& column : table.columns) out += "<td>" + escape_html_value(find(row, column)) + "</td>";
        out += "</tr>";
    }
    out += "\n          </tbody>\n        </table>";
    return out;
}

std::string pretty_members(const std::vector<std::pair<std::string, const OJson*>>& members, int indent) {
    std::string out = "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += ",\n";
        out += indent_text(indent + 1) + orvik_common::json::json_string(members[i].first) + ": " +
               pretty_value(*members[i].second, indent + 1);
    }
    out += "\n" + indent_text(indent) + "}";
    return out;
}

}  // namespace

ExportSource export_source_from_json(const nlohmann::ordered_json& value) {
    ExportSource source;
    if (!value.is_object()) return source;
    for (const auto& c : kCollections) {
        auto it = value.find(c.key);
        if (it == value.end() || !it->is_array()) continue;
        for (const auto& row : *it)
            if (row.is_object()) (source.*c.rows).push_back(row);
    }
    return source;
}

ExportSource export_source_from_json(const nlohmann::json& value) {
    ExportSource source;
    if (!value.is_object()) return source;
    for (const auto& c : kCollections) {
        auto it = value.find(c.key);
        if (it == value.end() || !it->is_array()) continue;
        Rows& rows = source.*c.rows;
        rows.reserve(it->size());
        for (const auto& row : *it)
            if (row.is_object()) rows.push_back(row_with_room(row));
    }
    return source;
}

nlohmann::ordered_json export_table_to_json(const ExportTable& table) {
    OJson out = OJson::object();
    out["columns"] = table.columns;
    out["name"] = table.name;
    out["rows"] = OJson::array();
    for (const auto& row : table.rows) out["rows"].push_back(row);
    return out;
}

std::string cell_text(const nlohmann::ordered_json* value) {
    if (!value || value->is_null()) return "";
    if (value->is_boolean()) return value->get<bool>() ? "true" : "false";
    if (value->is_number()) return text::js_number_to_string(value->get<double>());
    if (value->is_string()) return value->get<std::string>();
    return compact(*value);
}

std::string key_text(const Row& row, std::string_view key) { return cell_text(find(row, key)); }

std::string escape_csv_value(const nlohmann::ordered_json* value) { return quote(cell_text(value)); }

std::string escape_html_value(const nlohmann::ordered_json* value) {
    std::string out;
    for (char c : cell_text(value)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string to_csv_rows(const Rows& rows, const std::vector<std::string>& columns) {
    std::string out;
    for (std::size_t i = 0; i < columns.size(); ++i) out += (i ? "," : "") + columns[i];
    for (const auto& row : rows) {
        out += '\n';
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i) out += ',';
            out += escape_csv_value(find(row, columns[i]));
        }
    }
    return out;
}

std::string to_excel_html(const std::vector<ExportTable>& tables) {
    std::string body;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (i) body += '\n';
        body += html_table(tables[i]);
    }
    return "<!doctype html>\n"
           "    <html>\n"
           "      <head>\n"
           "        <meta charset=\"utf-8\" />\n"
           "        <style>\n"
           "          body { font-family: Arial, sans-serif; }\n"
           "          table { border-collapse: collapse; margin-bottom: 24px; }\n"
           "          caption { font-weight: 700; padding: 8px 0; text-align: left; }\n"
           "          th, td { border: 1px solid #cbd5e1; padding: 4px 8px; }\n"
           "          th { background: #e2e8f0; }\n"
           "        </style>\n"
           "      </head>\n"
           "      <body>" +
           body +
           "</body>\n"
           "    </html>";
}

std::string pretty_value(const nlohmann::ordered_json& value, int indent) {
    if (value.is_array() && !value.empty()) {
        std::string out = "[\n";
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ",\n";
            first = false;
            out += indent_text(indent + 1) + pretty_value(element, indent + 1);
        }
        return out + "\n" + indent_text(indent) + "]";
    }
    if (value.is_object() && !value.empty()) {
        std::vector<std::pair<std::string, const OJson*>> members;
        for (const auto& [k, v] : value.items()) members.emplace_back(k, &v);
        std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return pretty_members(members, indent);
    }
    return compact(value);
}

std::string pretty_row(const Row& row, int indent) {
    if (!row.is_object()) return pretty_value(row, indent);
    if (row.empty()) return "{}";
    std::vector<std::pair<std::string, const OJson*>> members;
    for (const auto& [k, v] : row.items()) members.emplace_back(k, &v);
    return pretty_members(members, indent);
}

std::string pretty_rows(const Rows& rows, int indent) {
    if (rows.empty()) return "[]";
    std::string out = "[\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) out += ",\n";
        out += indent_text(indent + 1) + pretty_row(rows[i], indent + 1);
    }
    return out + "\n" + indent_text(indent) + "]";
}

std::vector<std::pair<std::string, Rows>> json_payload(const ExportSource& source, std::string_view scope) {
    std::vector<const char*> keys;
    if (scope == "orders")
        keys = {"salesQuotes", "salesOrders", "purchaseOrders"};
    else if (scope == "products")
        keys = {"products"};
    else if (scope == "customers")
        keys = {"customers"};
    else if (scope == "suppliers")
        keys = {"suppliers"};
    else if (scope == "restaurant")
        keys = {"restaurantAreas", "restaurantTables", "restaurantTableStates", "restaurantOrders",
                "restaurantKitchenItems"};
    else
        for (const auto& c : kCollections) keys.push_back(c.key);
    std::vector<std::pair<std::string, Rows>> out;
    for (const char* key : keys) out.emplace_back(key, source.*collection(key).rows);
    return out;
}

std::vector<ExportTable> order_tables(const ExportSource& source) {
    ExportSource orders;
    orders.salesQuotes = source.salesQuotes;
    orders.salesOrders = source.salesOrders;
    orders.purchaseOrders = source.purchaseOrders;
    return order_tables_of(orders);
}

ExportTable products_table(const ExportSource& source) { return table_of(kProducts, source.products); }

ExportTable customers_table(Rows customers) { return terms_table(kCustomers, std::move(customers)); }

ExportTable suppliers_table(Rows suppliers) { return terms_table(kSuppliers, std::move(suppliers)); }

std::vector<ExportTable> restaurant_tables(const ExportSource& source) {
    ExportSource restaurant;
    for (const auto& desc : kRestaurant) {
        Rows ExportSource::*rows = collection(desc.collection).rows;
        restaurant.*rows = source.*rows;
    }
    return restaurant_tables_of(restaurant);
}

std::vector<ExportTable> build_export_tables(ExportSource source, std::string_view scope) {
    if (scope == "orders") return order_tables_of(source);
    if (scope == "products") return {as_given(kProducts, source)};
    if (scope == "customers") return {customers_table(std::move(source.customers))};
    if (scope == "suppliers") return {suppliers_table(std::move(source.suppliers))};
    if (scope == "restaurant") return restaurant_tables_of(source);

    // The look-ups read the rows before the tables take them.
    const Lookup order_numbers = lookup_of(source.salesOrders, "number");
    const Lookup customer_names = lookup_of(source.customers, "name");
    const Lookup supplier_names = lookup_of(source.suppliers, "name");
    std::vector<ExportTable> out;
    out.push_back(as_given(kProducts, source));
    out.push_back(customers_table(std::move(source.customers)));
    out.push_back(suppliers_table(std::move(source.suppliers)));
    for (auto& table : order_tables_of(source)) out.push_back(std::move(table));
    for (auto& table : restaurant_tables_of(source)) out.push_back(std::move(table));
    out.push_back(invoices_table(std::move(source.invoices), order_numbers, customer_names));
    out.push_back(payments_table(kCustomerPayments, std::move(source.customerPayments), "customerId", "customer",
                                 customer_names));
    out.push_back(payments_table(kSupplierPayments, std::move(source.supplierPayments), "supplierId", "supplier",
                                 supplier_names));
    out.push_back(as_given(kStockMovements, source));
    return out;
}

std::string export_dataset(ExportSource source, std::string_view scope, std::string_view format) {
    if (format == "json") {
        const auto payload = json_payload(source, scope);
        if (scope == "products" || scope == "customers" || scope == "suppliers")
            return pretty_rows(payload.front().second, 0);
        std::string out = "{\n";
        for (std::size_t i = 0; i < payload.size(); ++i) {
            if (i) out += ",\n";
            out += "  " + orvik_common::json::json_string(payload[i].first) + ": " + pretty_rows(payload[i].second, 1);
        }
        return out + "\n}";
    }
    const auto tables = build_export_tables(std::move(source), scope);
    if (format == "xls") return to_excel_html(tables);
    if (tables.size() == 1) return to_csv_rows(tables[0].rows, tables[0].columns);
    std::string out;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (i) out += "\n\n";
        out += "# " + tables[i].name + "\n" + to_csv_rows(tables[i].rows, tables[i].columns);
    }
    return out;
}

}  // namespace orvik_core::reports
