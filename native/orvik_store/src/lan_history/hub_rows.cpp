#include <nlohmann/json.hpp>

#include "orvik_core/stock/stock_adjustment_reasons.hpp"
#include "orvik_core/stock/stock_rules.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/lan_history/hub_rows.hpp"

namespace orvik_store::lan_history {

namespace {

using nlohmann::json;
using Test = bool (*)(const json&);

bool is_null(const json& value) { return value.is_null(); }
bool does_without(const json&) { return true; }

struct ColumnRule {
    std::string_view table;
    std::string_view column;
    std::int64_t version;
    Test test;
};

constexpr ColumnRule kRules[] = {
    {"restaurant_order_lines", "product_unit_id", 40, is_null},
    {"restaurant_order_lines", "unit_name", 40, is_null},
    {"restaurant_order_lines", "unit_factor", 40, is_exact_json_one},
    {"restaurant_order_lines", "standard_unit_price", 40, is_null},
    {"restaurant_orders", "promised_at", 33, is_null},
    {"restaurant_orders", "wanted_at", 33, is_null},
    {"restaurant_orders", "rider_name", 33, is_null},
    {"restaurant_orders", "delivery_fee_taxed", 35, is_exact_json_false_or_zero},
    {"restaurant_orders", "rider_phone", 42, is_null},
    {"suppliers", "payment_terms_days", 46, is_null},
    {"customers", "payment_terms_days", 46, is_null},
    {"customers", "default_discount_percent", 46, is_null_or_zero_number},
    {"customers", "tin", 46, is_null_or_blank},
    {"customers", "vrn", 46, is_null_or_blank},
    {"stock_movements", "cost_lots", 38, is_empty_cost_lots},
    {"stock_movements", "cost_status", 38, is_null_or_blank},
    {"stock_movements", "related_document_line_id", 39, is_null},
    {"stock_movements", "recorded_by_user_id", 46, does_without},
    {"stock_movements", "recorded_by", 46, does_without},
    {"stock_movements", "reason_code", 46, does_without},
    {"stock_movements", "occurred_at", 46, does_without},
    {"stock_movements", "quantity_before", 46, does_without},
    {"stock_movements", "quantity_after", 46, does_without},
    {"stock_movements", "source_system", 46, does_without},
    {"stock_movements", "source_id", 46, does_without},
    {"stock_movements", "source_metadata", 46, does_without},
    {"purchase_order_lines", "product_unit_id", 36, is_null},
    {"purchase_order_lines", "unit_name", 36, is_null},
    {"purchase_order_lines", "unit_factor", 36, is_exact_json_one},
    {"sales_quote_lines", "product_unit_id", 36, is_null},
    {"sales_quote_lines", "unit_name", 36, is_null},
    {"sales_quote_lines", "unit_factor", 36, is_exact_json_one},
    {"sales_quote_lines", "price_overridden", 36, is_exact_json_false_or_zero},
    {"sales_quote_lines", "price_source", 36, is_null},
    {"sales_quote_lines", "standard_unit_price", 36, is_null},
    {"sales_quote_lines", "list_unit_price", 36, is_null},
    {"sales_quote_lines", "break_unit_price", 36, is_null},
    {"sales_quote_lines", "price_reason", 36, is_null},
    {"sales_order_lines", "product_unit_id", 36, is_null},
    {"sales_order_lines", "unit_name", 36, is_null},
    {"sales_order_lines", "unit_factor", 36, is_exact_json_one},
    {"sales_order_lines", "price_overridden", 36, is_exact_json_false_or_zero},
    {"sales_order_lines", "price_source", 36, is_null},
    {"sales_order_lines", "standard_unit_price", 36, is_null},
    {"sales_order_lines", "list_unit_price", 36, is_null},
    {"sales_order_lines", "break_unit_price", 36, is_null},
    {"sales_order_lines", "price_reason", 36, is_null},
    {"sales_order_lines", "source_location_id", 45, is_null_or_blank},
    {"sales_orders", "price_level_id", 36, is_null},
    {"product_categories", "color", 34, is_null},
    {"product_categories", "icon", 34, is_null},
    {"products", "sell_at_pos", 32, is_exact_json_true_or_one},
    {"products", "recipe_mode", 32, is_null},
    {"products", "recipe_yield", 32, is_null},
    {"products", "unit_plural", 36, is_null},
    {"products", "stock_unit_id", 36, is_null},
    {"products", "picture_id", 37, is_null},
};

bool text_is(const json& row, const char* key, std::string_view expected) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() && it->get_ref<const std::string&>() == expected;
}

bool is_blank_text(const json& value) {
    return value.is_string() && orvik_core::text::is_blank(value.get_ref<const std::string&>());
}

}  // namespace

bool is_null_or_blank(const json& value) { return value.is_null() || is_blank_text(value); }

bool is_null_or_zero_number(const json& value) {
    return value.is_null() || (value.is_number() && value.get<double>() == 0.0);
}

bool is_exact_json_one(const json& value) {
    return value.is_null() || (value.is_number() && value.get<double>() == 1.0);
}

bool is_exact_json_true_or_one(const json& value) {
    return value.is_null() || value == json(true) || (value.is_number_integer() && value.get<long long>() == 1);
}

bool is_exact_json_false_or_zero(const json& value) {
    return value.is_null() || value == json(false) || (value.is_number_integer() && value.get<long long>() == 0);
}

bool is_empty_cost_lots(const json& value) {
    if (value.is_null()) return true;
    if (value.is_array()) return value.empty();
    if (!value.is_string()) return false;
    const std::string trimmed = orvik_core::text::trim_white_space(value.get_ref<const std::string&>());
    return trimmed.empty() || trimmed == "[]";
}

bool is_schema_added_table_after(std::string_view table, std::int64_t version) {
    if (table == "product_bom_components") return version < 32;
    if (table == "price_levels" || table == "product_units" || table == "product_prices") return version < 36;
    return false;
}

bool is_v32_plus_table(std::string_view table) { return is_schema_added_table_after(table, 31); }

PreparedRow prepare_row_for_hub_schema(std::string_view table, const json& row, std::int64_t version) {
    if (version >= kHubSchemaTakingRowsAsWritten) return row;
    if (is_schema_added_table_after(table, version) ||
        ((table == "time_entries" || table == "invoices") && version < 42)) {
        return std::string(kUpdateHubFirst);
    }
    if (!row.is_object()) return row;
    bool has_rules = false;
    for (const ColumnRule& rule : kRules) has_rules = has_rules || rule.table == table;
    if (!has_rules) return row;

    json answer = row;
    bool cost_lots_may_go = false;
    bool related_line_may_go = false;
    if (table == "stock_movements") {
        auto status = row.find("cost_status");
        cost_lots_may_go = status == row.end() || is_null_or_blank(*status);
        related_line_may_go =
            (text_is(row, "type", "adjustment") && text_is(row, "related_document_type", "sales_order")) ||
            text_is(row, "type", "sales_return");
        auto reason = row.find("reason_code");
        if (reason != row.end() && reason->is_string() && !is_blank_text(*reason)) {
            const std::string code = orvik_core::text::trim_white_space(reason->get_ref<const std::string&>());
            if (orvik_core::stock::is_manual_reason(code)) {
                auto note = row.find("note");
                const std::string note_text =
                    note != row.end() && note->is_string() ? note->get<std::string>() : std::string();
                answer["note"] = orvik_core::stock::note_with_reason_for_older_hub(code, note_text);
            } else if (!orvik_core::stock::is_system_reason(code)) {
                return std::string(kUpdateHubFirst);
            }
        }
    }
    for (const ColumnRule& rule : kRules) {
        if (rule.table != table || rule.version <= version) continue;
        auto value = row.find(rule.column);
        if (value == row.end()) continue;
        const bool drop = rule.test(*value) || (rule.column == "cost_lots" && cost_lots_may_go) ||
                          (rule.column == "related_document_line_id" && related_line_may_go);
        if (!drop) return std::string(kUpdateHubFirst);
        answer.erase(std::string(rule.column));
    }
    return answer;
}

bool row_fits_hub_schema(std::string_view table, const json& row, std::int64_t version) {
    return std::holds_alternative<json>(prepare_row_for_hub_schema(table, row, version));
}

}  // namespace orvik_store::lan_history
