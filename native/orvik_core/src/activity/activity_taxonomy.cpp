#include "orvik_core/activity/activity_taxonomy.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::activity {

namespace {

using nlohmann::json;

constexpr std::string_view kMiddleDot = " \xC2\xB7 ";

const json* member(const json* row, std::string_view key) {
    if (row == nullptr || !row->is_object()) return nullptr;
    auto it = row->find(key);
    return it == row->end() ? nullptr : &*it;
}

const json* member(const json& row, std::string_view key) { return member(&row, key); }

bool text_is(const json* value, std::string_view expected) {
    return value != nullptr && value->is_string() && value->get_ref<const std::string&>() == expected;
}

std::optional<double> number(const json* value) {
    if (value == nullptr || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

double number_or(const json& row, std::string_view key, double fallback) {
    return number(member(row, key)).value_or(fallback);
}

// Trimmed text of the key; empty when missing or not text.
std::string trimmed(const json& row, std::string_view key) {
    const json* value = member(row, key);
    if (value == nullptr || !value->is_string()) return {};
    return text::trim_white_space(value->get_ref<const std::string&>());
}

bool is_void_like(const json* value) {
    return text_is(value, "void") || text_is(value, "voided") || text_is(value, "canceled") ||
           text_is(value, "cancelled");
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string generic(const RootSpec& desc, std::string_view verb) {
    std::string action(desc.prefix);
    action += '.';
    action += verb;
    return action;
}

// Values compared as the diff compares them: numbers numerically.
bool same_value(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    return a == b;
}

std::vector<std::string> split_dots(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = path.find('.', start);
        parts.emplace_back(path.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

const std::vector<RootSpec>& root_specs() {
    static const std::vector<RootSpec> specs = {
        {"products", "product", "catalog.product"},
        {"product_categories", "product_category", "catalog.category"},
        {"price_levels", "price_level", "catalog.price_level"},
        {"customers", "customer", "people.customer"},
        {"suppliers", "supplier", "people.supplier"},
        {"app_users", "app_user", "people.staff"},
        {"loyalty_accounts", "loyalty_account", "people.loyalty_account"},
        {"time_entries", "time_entry", "people.time_entry"},
        {"sales_orders", "sales_order", "sales.order"},
        {"sales_quotes", "sales_quote", "sales.quote"},
        {"invoices", "invoice", "sales.invoice"},
        {"shipments", "shipment", "sales.shipment"},
        {"customer_payments", "customer_payment", "sales.payment"},
        {"purchase_orders", "purchase_order", "purchasing.order"},
        {"purchase_requisitions", "purchase_requisition", "purchasing.requisition"},
        {"supplier_payments", "supplier_payment", "purchasing.payment"},
        {"pos_shifts", "pos_shift", "pos.shift"},
        {"cash_movements", "cash_movement", "pos.cash"},
        {"shift_stock_reports", "shift_stock_report", "stock.shift_report"},
        {"expenses", "expense", "expenses.expense"},
        {"expense_categories", "expense_category", "expenses.category"},
        {"company_settings", "company_settings", "settings"},
        {"locations", "location", "settings.location"},
        {"tax_codes", "tax_code", "settings.tax_code"},
        {"restaurant_areas", "restaurant_area", "restaurant.area"},
        {"restaurant_tables", "restaurant_table", "restaurant.table"},
        {"reservations", "reservation", "restaurant.reservation"},
        {"restaurant_orders", "restaurant_order", "restaurant.order"},
    };
    return specs;
}

const std::vector<LineSpec>& line_specs() {
    static const std::vector<LineSpec> specs = {
        {"sales_order_lines", "sales_orders", "sales_order_id"},
        {"sales_order_revisions", "sales_orders", "sales_order_id"},
        {"sales_quote_lines", "sales_quotes", "sales_quote_id"},
        {"purchase_order_lines", "purchase_orders", "purchase_order_id"},
        {"purchase_requisition_lines", "purchase_requisitions", "requisition_id"},
        {"restaurant_order_lines", "restaurant_orders", "restaurant_order_id"},
        {"shift_stock_report_lines", "shift_stock_reports", "report_id"},
        {"expense_payments", "expenses", "expense_id"},
        {"expense_evidence", "expenses", "expense_id"},
        {"product_images", "products", "product_id"},
        {"product_prices", "products", "product_id"},
        {"product_units", "products", "product_id"},
        {"product_bom_components", "products", "product_id"},
        {"customer_contacts", "customers", "customer_id"},
        {"customer_addresses", "customers", "customer_id"},
        {"supplier_contacts", "suppliers", "supplier_id"},
        {"supplier_addresses", "suppliers", "supplier_id"},
        {"sublocations", "locations", "location_id"},
    };
    return specs;
}

std::optional<RootSpec> root_spec(std::string_view table) {
    for (const RootSpec& desc : root_specs()) {
        if (desc.table == table) return desc;
    }
    return std::nullopt;
}

ActivityRole role(std::string_view table) {
    ActivityRole result;
    if (table == "stock_movements") {
        result.kind = ActivityRole::Kind::StockMovement;
        return result;
    }
    if (auto desc = root_spec(table)) {
        result.kind = ActivityRole::Kind::Root;
        result.root = *desc;
        return result;
    }
    for (const LineSpec& desc : line_specs()) {
        if (desc.table == table) {
            result.kind = ActivityRole::Kind::Line;
            result.line = desc;
            return result;
        }
    }
    return result;
}

bool itemizes(std::string_view table) { return table == "sales_order_lines" || table == "restaurant_order_lines"; }

bool itemizes_lines_of(std::string_view table, const json* before, const json* after) {
    if (table == "restaurant_orders") return true;
    if (table == "sales_orders") {
        return text_is(member(before, "status"), "draft") || text_is(member(after, "status"), "draft");
    }
    return false;
}

bool is_bookkeeping_column(std::string_view name) {
    static constexpr std::array<std::string_view, 9> kNames = {"id",         "version",       "source_id",
                                                               "company_id", "created_at",    "updated_at",
                                                               "deleted_at", "source_system", "source_metadata"};
    if (name.substr(0, 2) == "__") return true;
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

bool is_secret_column(std::string_view name) {
    const std::string lower = text::ascii_lower(name);
    for (std::string_view part : {"pin", "password", "hash", "token", "secret", "key"}) {
        if (lower.find(part) != std::string::npos) return true;
    }
    return false;
}

bool keeps_values(std::string_view name) {
    if (is_secret_column(name)) return false;
    const std::string lower = text::ascii_lower(name);
    for (std::string_view part : {"price", "quantity", "discount"}) {
        if (lower.find(part) != std::string::npos) return true;
    }
    if (lower == "qty" || lower == "status" || lower == "is_active" || lower == "role") return true;
    constexpr std::string_view kStatus = "_status";
    return lower.size() >= kStatus.size() && lower.compare(lower.size() - kStatus.size(), kStatus.size(), kStatus) == 0;
}

Diff diff(const json* before, const json& after) {
    Diff result;
    if (!after.is_object()) return result;
    // nlohmann's object keeps its keys in ascending byte order.
    for (auto it = after.begin(); it != after.end(); ++it) {
        const std::string& name = it.key();
        if (is_bookkeeping_column(name) || is_secret_column(name)) continue;
        const json* old_value = member(before, name);
        const json old = old_value != nullptr ? *old_value : json(nullptr);
        if (same_value(old, it.value())) continue;
        result.changed.push_back(name);
        if (keeps_values(name)) {
            result.values[name] = json{{"from", old}, {"to", it.value()}};
        }
    }
    return result;
}

std::optional<std::string> action_for(const RootSpec& desc, WriteKind kind, const json* before, const json& after,
                                      const std::vector<std::string>& changed) {
    auto changed_value = [&](std::string_view key) -> const json* {
        if (!contains(changed, key)) return nullptr;
        return member(after, key);
    };
    const std::string_view table = desc.table;
    switch (kind) {
        case WriteKind::Deleted:
            return generic(desc, "deleted");
        case WriteKind::Created:
            if (table == "pos_shifts") return std::nullopt;
            if (table == "sales_orders") {
                if (text_is(member(after, "status"), "complete")) return "pos.sale.completed";
                return generic(desc, "created");
            }
            if (table == "cash_movements") {
                const json* type = member(after, "type");
                if (text_is(type, "pay_in")) return "pos.cash.pay_in";
                if (text_is(type, "pay_out")) return "pos.cash.pay_out";
                return generic(desc, "recorded");
            }
            if (table == "company_settings") return "settings.changed";
            if (table == "customer_payments") {
                auto amount = number(member(after, "amount"));
                if (amount && *amount < 0) return "pos.sale.refunded";
                const std::string status = text(after, "lifecycle_status");
                if (status == "refunded") return "pos.sale.refunded";
                if (status == "void_adjustment") return std::nullopt;
                return generic(desc, "created");
            }
            return generic(desc, "created");
        case WriteKind::Updated:
            break;
    }
    if (table == "products") {
        if (contains(changed, "unit_cost") || contains(changed, "unit_price")) {
            return "catalog.price.changed";
        }
        return generic(desc, "updated");
    }
    if (table == "app_users") {
        if (contains(changed, "role") && member(after, "role") != nullptr) {
            return "people.staff.role_changed";
        }
        const json* active = changed_value("is_active");
        if (active != nullptr) {
            if (active->is_boolean()) {
                return active->get<bool>() ? "people.staff.reactivated" : "people.staff.deactivated";
            }
            // Unsigned integers above the signed range fall through to generic.
            if (active->is_number_integer() &&
                (active->is_number_unsigned() ? active->get<std::uint64_t>() <=
                                                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                                              : true)) {
                return active->get<std::int64_t>() == 0 ? "people.staff.deactivated" : "people.staff.reactivated";
            }
        }
        return generic(desc, "updated");
    }
    if (table == "pos_shifts") {
        if (contains(changed, "status")) return std::nullopt;
        return generic(desc, "updated");
    }
    if (table == "sales_orders") {
        const json* status = changed_value("status");
        if (is_void_like(status) && before != nullptr && is_pos_sale(*before)) return "pos.sale.voided";
        if (text_is(status, "open") && before != nullptr && text(*before, "status") == "draft") {
            return "sales.order.confirmed";
        }
        if (is_void_like(status)) return "sales.order.voided";
        return generic(desc, "updated");
    }
    if (table == "company_settings") return "settings.changed";
    if (table == "restaurant_orders") {
        const json* status = changed_value("status");
        if (is_void_like(status) && merged_into(after)) return "restaurant.order.merged";
        if (is_void_like(status)) return "restaurant.order.voided";
        if (text_is(status, "closed")) return "restaurant.order.closed";
        return generic(desc, "updated");
    }
    if (table == "customer_payments") return std::nullopt;
    return generic(desc, "updated");
}

std::optional<std::string> merged_into(const json& row) {
    constexpr std::string_view kPrefix = "Merged into ";
    const json* reason = member(row, "cancel_reason");
    if (reason == nullptr || !reason->is_string()) return std::nullopt;
    const std::string& text_value = reason->get_ref<const std::string&>();
    if (text_value.size() <= 11 || text_value.compare(0, kPrefix.size(), kPrefix) != 0) {
        return std::nullopt;
    }
    std::string rest = text::trim_white_space(std::string_view(text_value).substr(kPrefix.size()));
    if (rest.empty()) return std::nullopt;
    return text::truncate_code_points(rest, 40);
}

std::optional<std::string> label(std::string_view table, const json& row) {
    if (table == "cash_movements" || table == "company_settings") return std::nullopt;
    for (std::string_view key : {"number", "name", "code", "customer_name"}) {
        std::string value = trimmed(row, key);
        if (!value.empty()) return value;
    }
    return std::nullopt;
}

bool is_pos_sale(const json& row) { return text_is(member(row, "status"), "complete"); }

std::string stock_action(std::string_view type) {
    const std::string lower = text::ascii_lower(type);
    if (lower.find("transfer") != std::string::npos) return "stock.transferred";
    if (lower.find("count") != std::string::npos) return "stock.counted";
    if (lower.find("stocktake") != std::string::npos) return "stock.counted";
    return "stock.adjusted";
}

bool is_client_event(std::string_view action) {
    static constexpr std::array<std::string_view, 9> kPrefixes = {"pos.till.",     "auth.",      "pos.cart.",
                                                                  "pos.discount.", "pos.price.", "pos.drawer.",
                                                                  "pos.receipt.",  "data.",      "print."};
    for (std::string_view prefix : kPrefixes) {
        if (action.substr(0, prefix.size()) != prefix) continue;
        std::string_view rest = action.substr(prefix.size());
        if (rest.empty() || rest.front() == '.' || rest.back() == '.') continue;
        bool fits = std::all_of(rest.begin(), rest.end(),
                                [](char c) { return (c >= 'a' && c <= 'z') || c == '.' || c == '_'; });
        if (fits) return true;
    }
    return false;
}

std::string text(const json& row, std::string_view key) {
    const json* value = member(row, key);
    if (value == nullptr || !value->is_string()) return {};
    return value->get<std::string>();
}

double charged_quantity(const json& line) {
    if (!trimmed(line, "deleted_at").empty()) return 0;
    const double quantity = number_or(line, "quantity", 0);
    const double cancelled = number_or(line, "cancelled_quantity", 0);
    const double charged = quantity - cancelled;
    return charged > 0 ? charged : 0;
}

json item(const json& line, double quantity, double unit_price) {
    std::vector<std::string> parts;
    parts.push_back(trimmed(line, "description"));
    const json* labels = member(line, "modifier_labels");
    if (labels != nullptr && labels->is_string()) {
        json parsed = json::parse(labels->get_ref<const std::string&>(), nullptr, false);
        if (parsed.is_array()) {
            for (const json& element : parsed) {
                if (element.is_string()) {
                    parts.push_back(text::trim_white_space(element.get_ref<const std::string&>()));
                }
            }
        }
    }
    std::string name;
    bool first = true;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!first) name += kMiddleDot;
        name += part;
        first = false;
    }
    if (first) name = trimmed(line, "sku");
    json result = json::object();
    result["name"] = text::truncate_code_points(name, 80);
    const std::string unit = trimmed(line, "unit_name");
    auto factor = number(member(line, "unit_factor"));
    if (!unit.empty() && factor && *factor != 1.0) {
        result["unit"] = text::truncate_code_points(unit, 40);
    }
    result["qty"] = money::round_half_away(quantity, 3);
    result["unitPrice"] = money::round_half_away(unit_price, 2);
    result["lineTotal"] = money::round_half_away(quantity * unit_price, 2);
    return result;
}

std::optional<json> line_change(const json* before, const json& after) {
    const double aq = charged_quantity(after);
    const double ap = number_or(after, "unit_price", 0);
    const double bq = before != nullptr ? charged_quantity(*before) : 0;
    const double bp = before != nullptr ? number_or(*before, "unit_price", ap) : ap;
    const bool same_quantity = std::fabs(aq - bq) < 1e-9;
    const bool same_price = std::fabs(ap - bp) < 1e-9;
    const bool unchanged = same_quantity && same_price;
    if (aq <= 0) {
        if (bq <= 0 || unchanged) return std::nullopt;
        json result = item(*before, bq, bp);
        result["change"] = "removed";
        return result;
    }
    if (unchanged) return std::nullopt;
    json result = item(after, aq, ap);
    if (bq <= 0) {
        result["change"] = "added";
        return result;
    }
    result["change"] = "changed";
    if (!same_quantity) result["fromQty"] = money::round_half_away(bq, 3);
    if (!same_price) result["fromUnitPrice"] = money::round_half_away(bp, 2);
    result["fromLineTotal"] = money::round_half_away(bq * bp, 2);
    return result;
}

std::optional<json> held_line(const json& line) {
    const double quantity = charged_quantity(line);
    if (quantity <= 0) return std::nullopt;
    return item(line, quantity, number_or(line, "unit_price", 0));
}

std::optional<json> discounted_line(const json& line) {
    const std::string type = trimmed(line, "discount_type");
    auto value = number(member(line, "discount_value"));
    if (!value || type.empty() || *value <= 0) return std::nullopt;
    const double quantity = number_or(line, "quantity", 0);
    const double price = number_or(line, "unit_price", 0);
    const double gross = quantity * price;
    const double charged = number_or(line, "line_total", gross);
    const double discount = money::round_half_away(gross - charged, 2);
    if (discount <= 0) return std::nullopt;
    json result = item(line, quantity, price);
    result["discount"] = discount;
    result["discountType"] = text::truncate_code_points(type, 16);
    result["discountValue"] = money::round_half_away(*value, 2);
    result["chargedTotal"] = money::round_half_away(charged, 2);
    return result;
}

std::vector<std::string> changed_setting_keys(const json& before, const json& after) {
    std::set<std::string> keys;
    if (before.is_object()) {
        for (auto it = before.begin(); it != before.end(); ++it) keys.insert(it.key());
    }
    if (after.is_object()) {
        for (auto it = after.begin(); it != after.end(); ++it) keys.insert(it.key());
    }
    static const json kNull = nullptr;
    std::vector<std::string> paths;
    for (const std::string& key : keys) {
        const json* old_value = member(before, key);
        const json* new_value = member(after, key);
        const json& old_ref = old_value != nullptr ? *old_value : kNull;
        const json& new_ref = new_value != nullptr ? *new_value : kNull;
        if (old_ref == new_ref) continue;
        if (old_ref.is_object() || new_ref.is_object()) {
            std::vector<std::string> nested = changed_setting_keys(old_ref, new_ref);
            if (nested.empty()) {
                paths.push_back(key);
                continue;
            }
            std::set<std::string> taken;
            for (const std::string& path : nested) {
                std::string segment = path.substr(0, path.find('.'));
                if (taken.insert(segment).second) paths.push_back(key + "." + segment);
            }
        } else {
            paths.push_back(key);
        }
    }
    std::vector<std::string> result;
    for (const std::string& path : paths) {
        auto segments = split_dots(path);
        bool secret =
            std::any_of(segments.begin(), segments.end(), [](const std::string& s) { return is_secret_column(s); });
        if (!secret) result.push_back(path);
    }
    return result;
}

}  // namespace orvik_core::activity
