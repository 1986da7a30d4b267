#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/lan_history/hub_rows.hpp"

namespace orvik_store::lan_history {
namespace {

using nlohmann::json;

// The adapted row, or null for a refusal.
json prepared(std::string_view table, const json& row, std::int64_t version) {
    auto result = prepare_row_for_hub_schema(table, row, version);
    if (auto* refusal = std::get_if<std::string>(&result)) {
        EXPECT_EQ(*refusal, kUpdateHubFirst);
        EXPECT_FALSE(row_fits_hub_schema(table, row, version));
        return "refused";
    }
    EXPECT_TRUE(row_fits_hub_schema(table, row, version));
    return std::get<json>(result);
}

TEST(HubSchemaRows, TablesAnOlderHubLacks) {
    const json refused = "refused";
    EXPECT_EQ(prepared("time_entries", json{{"id", "t"}}, 46), (json{{"id", "t"}}));
    EXPECT_EQ(prepared("time_entries", nullptr, 46), nullptr);
    EXPECT_EQ(prepared("time_entries", nullptr, 41), refused);
    EXPECT_EQ(prepared("invoices", json::object(), 41), refused);
    EXPECT_EQ(prepared("invoices", json::object(), 42), json::object());
    EXPECT_EQ(prepared("product_bom_components", json::object(), 31), refused);
    EXPECT_EQ(prepared("product_bom_components", json::object(), 32), json::object());
    EXPECT_EQ(prepared("price_levels", json::object(), 35), refused);
    EXPECT_EQ(prepared("price_levels", json::object(), 36), json::object());
    EXPECT_TRUE(is_v32_plus_table("product_units"));
    EXPECT_FALSE(is_v32_plus_table("time_entries"));
    EXPECT_EQ(prepared("locations", json{{"x", 1}}, 31), (json{{"x", 1}}));
}

TEST(HubSchemaRows, NewerColumns) {
    struct Case {
        const char* table;
        json row;
        std::int64_t version;
        json expected;
    };
    const json refused = "refused";
    const std::vector<Case> cases = {
        {"products", {{"id", "p"}, {"sell_at_pos", true}, {"recipe_mode", nullptr}}, 31, {{"id", "p"}}},
        {"products", {{"id", "p"}, {"sell_at_pos", false}}, 31, refused},
        {"products", {{"id", "p"}, {"sell_at_pos", 1.0}}, 31, refused},
        {"products", {{"id", "p"}, {"sell_at_pos", false}}, 32, {{"id", "p"}, {"sell_at_pos", false}}},
        {"restaurant_order_lines", {{"unit_factor", 1.0}}, 39, json::object()},
        {"restaurant_order_lines", {{"unit_factor", 2}}, 39, refused},
        {"customers", {{"tin", "  "}, {"default_discount_percent", 0.0}}, 45, json::object()},
        {"customers", {{"tin", "123"}}, 45, refused},
        {"sales_order_lines", {{"price_overridden", 0}, {"source_location_id", " "}}, 35, json::object()},
        {"sales_order_lines", {{"price_overridden", 0.0}}, 35, refused},
    };
    for (const auto& c : cases) EXPECT_EQ(prepared(c.table, c.row, c.version), c.expected) << c.row.dump();
}

TEST(HubSchemaRows, StockMovements) {
    const json refused = "refused";
    json movement = {{"id", "m"},
                     {"type", "adjustment"},
                     {"note", "broken"},
                     {"reason_code", "damaged"},
                     {"recorded_by", "Ann"},
                     {"occurred_at", "t"}};
    EXPECT_EQ(prepared("stock_movements", movement, 45),
              (json{{"id", "m"}, {"type", "adjustment"}, {"note", "Damaged \xC2\xB7 broken"}}));
    movement["reason_code"] = "count";
    EXPECT_EQ(prepared("stock_movements", movement, 45)["note"], "broken");
    movement["reason_code"] = "weird";
    EXPECT_EQ(prepared("stock_movements", movement, 45), refused);
    movement["reason_code"] = "   ";
    EXPECT_EQ(prepared("stock_movements", movement, 45)["note"], "broken");

    json costed = {{"cost_lots", "[{\"q\":1}]"}, {"cost_status", "costed"}};
    EXPECT_EQ(prepared("stock_movements", costed, 37), refused);
    costed.erase("cost_status");
    EXPECT_EQ(prepared("stock_movements", costed, 37), json::object());

    json related = {{"related_document_line_id", "l"}, {"type", "sale"}};
    EXPECT_EQ(prepared("stock_movements", related, 38), refused);
    related["type"] = "sales_return";
    EXPECT_EQ(prepared("stock_movements", related, 38), (json{{"type", "sales_return"}}));
    related = {{"related_document_line_id", "l"}, {"type", "adjustment"}, {"related_document_type", "sales_order"}};
    EXPECT_FALSE(prepared("stock_movements", related, 38).contains("related_document_line_id"));
}

TEST(HubSchemaRows, ValueTests) {
    EXPECT_TRUE(is_empty_cost_lots(json::array()));
    EXPECT_TRUE(is_empty_cost_lots(" [] "));
    EXPECT_FALSE(is_empty_cost_lots(json::array({1})));
    EXPECT_FALSE(is_null_or_zero_number("0"));
    EXPECT_TRUE(is_exact_json_true_or_one(1));
    EXPECT_FALSE(is_exact_json_false_or_zero(0.0));
    EXPECT_TRUE(is_exact_json_one(1.0));
}

}  // namespace
}  // namespace orvik_store::lan_history
