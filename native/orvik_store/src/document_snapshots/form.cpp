// The document manifest and the snapshot form of a governed document.

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "document_snapshots/detail.hpp"
#include "orvik_store/causal_fields/manifest.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::document_snapshots {

using nlohmann::json;

namespace {

// Peers compare this value as a whole: any change to a key, default or list
// makes document editing unsupported between them.
constexpr const char* kManifestText = R"({
"purchase_orders": {
  "creationStatuses": ["draft", "open", "ordered", "received", "cancelled"],
  "editableStatuses": ["draft", "open", "ordered"],
  "headerDefaults": {"date": "", "expectedDate": "", "freight": 0, "number": "", "paymentTermId": "",
    "remarks": "", "requestedBy": "", "shipToLocationId": "", "subtotal": 0, "supplierAddressId": "",
    "supplierId": "", "supplierReference": "", "tax": 0, "taxCodeId": "", "total": 0},
  "lineDefaults": LINE_DEFAULTS,
  "lineTable": "purchase_order_lines",
  "parentColumn": "purchaseOrderId",
  "pricing": PRICING
},
"sales_orders": {
  "creationStatuses": ["draft", "open", "cancelled"],
  "editableStatuses": ["draft", "open"],
  "headerDefaults": {"billingAddressId": "", "customerId": "", "customerReference": "", "date": "",
    "freight": 0, "number": "", "paymentTermId": "", "priceLevelId": "", "remarks": "", "salesRep": "",
    "salesRepId": "", "shippingAddressId": "", "subtotal": 0, "tax": 0, "taxCodeId": "", "terms": "",
    "total": 0, "validUntil": ""},
  "lineDefaults": LINE_DEFAULTS,
  "lineTable": "sales_order_lines",
  "parentColumn": "salesOrderId",
  "pricing": PRICING
},
"sales_quotes": {
  "creationStatuses": ["draft", "sent", "accepted", "declined"],
  "editableStatuses": ["draft", "sent", "declined"],
  "headerDefaults": {"customerId": "", "date": "", "freight": 0, "number": "", "remarks": "",
    "subtotal": 0, "tax": 0, "total": 0, "validUntil": ""},
  "lineDefaults": LINE_DEFAULTS,
  "lineTable": "sales_quote_lines",
  "parentColumn": "salesQuoteId",
  "pricing": PRICING
}
})";

constexpr const char* kLineDefaults =
    R"({"description": "", "discountType": "", "discountValue": 0, "documentLineNote": "", "id": "",
    "lineNumber": 0, "lineTotal": 0, "productId": "", "quantity": 0, "sku": "", "sourceLocationId": "",
    "sourceSublocationId": "", "taxCodeId": "", "unitId": "", "unitPrice": 0})";

constexpr const char* kPricing =
    R"({"mode": ["disabled", "inclusive", "exclusive"], "rounding": ["nearest", "up", "down"]})";

json parse_manifest() {
    std::string text = kManifestText;
    auto replace_all = [&text](std::string_view from, std::string_view to) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    replace_all("LINE_DEFAULTS", kLineDefaults);
    replace_all("PRICING", kPricing);
    return json::parse(text);
}

std::int64_t line_number_key(const json& line) {
    auto found = line.find("lineNumber");
    if (found == line.end() || !found->is_number_integer()) return 0;
    if (found->is_number_unsigned()) {
        auto value = found->get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(INT64_MAX) ? 0 : static_cast<std::int64_t>(value);
    }
    return found->get<std::int64_t>();
}

// The first line of `lines` whose "id" equals the given one (a number never equals a text).
const json* line_with_id(const json& lines, const json& id) {
    if (!lines.is_array()) return nullptr;
    for (const json& line : lines) {
        if (!line.is_object()) continue;
        auto found = line.find("id");
        if (found != line.end() && *found == id) return &line;
    }
    return nullptr;
}

bool carries(const json& row, const std::string& key, const std::string& column) {
    return row.is_object() && (row.contains(key) || row.contains(column));
}

// Copies, from observed into target, the default-bearing keys that the table
// has no column for and the editor's row did not carry.
void keep_observed(const json& defaults, const schema::TableSpec& table, const json* given, const json& observed,
                   json& target) {
    if (!defaults.is_object()) throw internal("manifest defaults");
    if (!observed.is_object()) return;
    for (const auto& [key, ignored] : defaults.items()) {
        std::string column = snake(key);
        if (table.column(column) != nullptr) continue;
        if (given != nullptr && carries(*given, key, column)) continue;
        auto found = observed.find(key);
        if (found != observed.end()) target[key] = *found;
    }
}

}  // namespace

store::StoreError internal(std::string_view what) {
    return store::StoreError::replication("document manifest: " + std::string(what));
}

store::StoreError refusal(std::string_view sentence) { return store::StoreError::replication(std::string(sentence)); }

const json& manifest() {
    static const json value = parse_manifest();
    return value;
}

bool governed(std::string_view table) {
    const json& all = manifest();
    return all.find(table) != all.end();
}

const json& entry(std::string_view table) {
    const json& all = manifest();
    auto found = all.find(table);
    if (found == all.end()) throw refusal(kUnsupportedDocument);
    return *found;
}

const std::string& entry_text(std::string_view table, const char* member) {
    const json& document = entry(table);
    auto found = document.find(member);
    if (found == document.end() || !found->is_string()) throw internal(member);
    return found->get_ref<const std::string&>();
}

const json& entry_object(std::string_view table, const char* member) {
    const json& document = entry(table);
    auto found = document.find(member);
    if (found == document.end() || !found->is_object()) throw internal(member);
    return *found;
}

std::string parent_column_of(std::string_view table) { return snake(entry_text(table, "parentColumn")); }

store::DocumentRepository repository(store::Store& store, std::string_view table) {
    const std::string& lines = entry_text(table, "lineTable");
    return store::DocumentRepository(store, table, lines, parent_column_of(table));
}

std::string snake(std::string_view key) { return causal_fields::snake(key); }

json canonical(const json& row, const json& defaults) {
    if (!defaults.is_object()) throw internal("manifest defaults");
    json result = json::object();
    for (const auto& [key, fallback] : defaults.items()) {
        const json* taken = nullptr;
        if (row.is_object()) {
            auto camel = row.find(key);
            if (camel != row.end()) {
                taken = &*camel;
            } else {
                auto snake_key = row.find(snake(key));
                if (snake_key != row.end()) taken = &*snake_key;
            }
        }
        result[key] = taken == nullptr || taken->is_null() ? fallback : *taken;
    }
    return result;
}

json snapshot(std::string_view table, const json& header, const std::vector<json>& lines, const json& pricing) {
    json canonical_lines = json::array();
    for (const json& line : lines) canonical_lines.push_back(canonical(line, entry_object(table, "lineDefaults")));
    std::stable_sort(canonical_lines.begin(), canonical_lines.end(),
                     [](const json& a, const json& b) { return line_number_key(a) < line_number_key(b); });
    json result = json::object();
    result["header"] = canonical(header, entry_object(table, "headerDefaults"));
    result["lines"] = std::move(canonical_lines);
    result["pricing"] = pricing;
    return result;
}

json snapshot_with_observed(std::string_view table, const json& row, const std::vector<json>& lines,
                            const json& pricing, const json& observed) {
    json result = snapshot(table, row, lines, pricing);
    const schema::TableSpec* header_table = schema::table(table);
    const schema::TableSpec* line_table = schema::table(entry_text(table, "lineTable"));
    if (header_table == nullptr || line_table == nullptr) throw internal("table outside the schema");

    if (observed.is_object() && observed.contains("header"))
        keep_observed(entry_object(table, "headerDefaults"), *header_table, &row, observed["header"], result["header"]);

    const json& line_defaults = entry_object(table, "lineDefaults");
    const json no_lines = json::array();
    const json& observed_lines = observed.is_object() ? observed.value("lines", no_lines) : no_lines;
    json given_lines(lines);
    for (json& line : result["lines"]) {
        const json& id = line["id"];
        const json* seen = line_with_id(observed_lines, id);
        if (seen == nullptr) continue;
        keep_observed(line_defaults, *line_table, line_with_id(given_lines, id), *seen, line);
    }
    return result;
}

bool equivalent(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!equivalent(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a.items()) {
            auto other = b.find(key);
            if (other == b.end() || !equivalent(value, *other)) return false;
        }
        return true;
    }
    return a == b;
}

}  // namespace orvik_store::document_snapshots
