#include "orvik_core/activity/activity_taxonomy.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "orvik_common/json/json_writer.hpp"

namespace orvik_core::activity {
namespace {

using nlohmann::json;
using Kind = ActivityRole::Kind;

TEST(ActivityTaxonomy, Roles) {
    EXPECT_EQ(root_specs().size(), 28u);
    EXPECT_EQ(line_specs().size(), 18u);
    EXPECT_EQ(role("stock_movements").kind, Kind::StockMovement);
    auto product = role("products");
    ASSERT_EQ(product.kind, Kind::Root);
    EXPECT_EQ(product.root->prefix, "catalog.product");
    auto sub = role("sublocations");
    ASSERT_EQ(sub.kind, Kind::Line);
    EXPECT_EQ(sub.line->parent, "locations");
    EXPECT_EQ(role("purchase_requisition_lines").line->parent_key, "requisition_id");
    for (const char* internal : {"users", "memberships", "audit_logs", "pending_mutations", "loyalty_transactions",
                                 "replenishment_command_receipts"}) {
        EXPECT_EQ(role(internal).kind, Kind::Internal) << internal;
    }
    EXPECT_EQ(root_spec("company_settings")->entity, "company_settings");
    EXPECT_FALSE(root_spec("sales_order_lines"));
}

TEST(ActivityTaxonomy, Itemizing) {
    EXPECT_TRUE(itemizes("sales_order_lines"));
    EXPECT_TRUE(itemizes("restaurant_order_lines"));
    EXPECT_FALSE(itemizes("sales_quote_lines"));
    const json draft = {{"status", "draft"}};
    const json open = {{"status", "open"}};
    EXPECT_TRUE(itemizes_lines_of("restaurant_orders", nullptr, nullptr));
    EXPECT_TRUE(itemizes_lines_of("sales_orders", &draft, &open));
    EXPECT_TRUE(itemizes_lines_of("sales_orders", &open, &draft));
    EXPECT_TRUE(itemizes_lines_of("sales_orders", nullptr, &draft));
    EXPECT_FALSE(itemizes_lines_of("sales_orders", &open, &open));
    EXPECT_FALSE(itemizes_lines_of("sales_quotes", &draft, &draft));
}

TEST(ActivityTaxonomy, ColumnClasses) {
    struct Case {
        const char* name;
        bool bookkeeping, secret, keeps;
    };
    const std::vector<Case> cases = {
        {"id", true, false, false},
        {"__origin", true, false, false},
        {"source_metadata", true, false, false},
        {"pin_hash", false, true, false},
        {"shipping_address", false, true, false},
        {"api_key_hint", false, true, false},
        {"Refresh_Token", false, true, false},
        {"unit_price", false, false, true},
        {"cancelled_quantity", false, false, true},
        {"discount_value", false, false, true},
        {"qty", false, false, true},
        {"status", false, false, true},
        {"is_active", false, false, true},
        {"role", false, false, true},
        {"payment_status", false, false, true},
        {"notes", false, false, false},
        {"name", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_bookkeeping_column(c.name), c.bookkeeping) << c.name;
        EXPECT_EQ(is_secret_column(c.name), c.secret) << c.name;
        EXPECT_EQ(keeps_values(c.name), c.keeps) << c.name;
    }
}

TEST(ActivityTaxonomy, Diff) {
    json before = {{"price", 10}, {"updated_at", "a"}, {"status", "open"}, {"notes", "x"}};
    json after = {{"price", 10.0}, {"updated_at", "b"}, {"status", "open"}, {"notes", "x"}};
    EXPECT_TRUE(diff(&before, after).changed.empty());

    after = {{"price", 12},     {"status", "closed"}, {"notes", "y"},         {"name", "n"},
             {"pin_hash", "h"}, {"password", "p"},    {"refresh_token", "t"}, {"shipping_address", "s"}};
    Diff d = diff(&before, after);
    EXPECT_EQ(d.changed, (std::vector<std::string>{"name", "notes", "price", "status"}));
    EXPECT_EQ(orvik_common::json::write_json(d.values),
              R"({"price":{"from":10,"to":12},"status":{"from":"open","to":"closed"}})");

    Diff created = diff(nullptr, json{{"status", "new"}, {"memo", nullptr}, {"id", "x"}});
    EXPECT_EQ(created.changed, (std::vector<std::string>{"status"}));
    EXPECT_EQ(orvik_common::json::write_json(created.values), R"({"status":{"from":null,"to":"new"}})");
}

struct TaxonomyActionCase {
    const char* table;
    const char* name;  // with the table, names the test
    WriteKind kind;
    json before;  // null: none
    json after;
    std::vector<std::string> changed;
    std::optional<std::string> expected;
};

void PrintTo(const TaxonomyActionCase& c, std::ostream* os) {
    *os << c.table << "_" << c.name << " " << c.after.dump();
}

std::vector<TaxonomyActionCase> taxonomy_action_cases() {
    const auto U = WriteKind::Updated;
    const auto C = WriteKind::Created;
    return {
        {"products", "name_changed", U, nullptr, {{"name", "x"}}, {"name"}, "catalog.product.updated"},
        {"products", "price_changed", U, nullptr, {{"unit_price", 1}}, {"name", "unit_price"}, "catalog.price.changed"},
        {"products", "deleted", WriteKind::Deleted, nullptr, json::object(), {}, "catalog.product.deleted"},
        {"app_users", "role_changed", U, nullptr, {{"role", "a"}}, {"role"}, "people.staff.role_changed"},
        {"app_users",
         "deactivated_with_role",
         U,
         nullptr,
         {{"is_active", false}},
         {"role", "is_active"},
         "people.staff.deactivated"},
        {"app_users", "reactivated", U, nullptr, {{"is_active", true}}, {"is_active"}, "people.staff.reactivated"},
        {"app_users", "deactivated_by_zero", U, nullptr, {{"is_active", 0}}, {"is_active"}, "people.staff.deactivated"},
        {"app_users",
         "reactivated_by_minus_one",
         U,
         nullptr,
         {{"is_active", -1}},
         {"is_active"},
         "people.staff.reactivated"},
        {"app_users", "real_zero_is_no_flag", U, nullptr, {{"is_active", 0.0}}, {"is_active"}, "people.staff.updated"},
        {"app_users", "flag_unchanged", U, nullptr, {{"is_active", 0}}, {}, "people.staff.updated"},
        {"pos_shifts", "created_unlogged", C, nullptr, json::object(), {}, std::nullopt},
        {"pos_shifts", "closed_unlogged", U, nullptr, {{"status", "closed"}}, {"status"}, std::nullopt},
        {"pos_shifts", "note_changed", U, nullptr, {{"note", "n"}}, {"note"}, "pos.shift.updated"},
        {"sales_orders", "created_complete", C, nullptr, {{"status", "complete"}}, {}, "pos.sale.completed"},
        {"sales_orders", "created_open", C, nullptr, {{"status", "open"}}, {}, "sales.order.created"},
        {"sales_orders",
         "complete_cancelled",
         U,
         {{"status", "complete"}},
         {{"status", "cancelled"}},
         {"status"},
         "pos.sale.voided"},
        {"sales_orders",
         "open_cancelled",
         U,
         {{"status", "open"}},
         {{"status", "cancelled"}},
         {"status"},
         "sales.order.voided"},
        {"sales_orders", "voided_without_before", U, nullptr, {{"status", "void"}}, {"status"}, "sales.order.voided"},
        {"sales_orders",
         "draft_confirmed",
         U,
         {{"status", "draft"}},
         {{"status", "open"}},
         {"status"},
         "sales.order.confirmed"},
        {"sales_orders",
         "fulfilled_reopened",
         U,
         {{"status", "fulfilled"}},
         {{"status", "open"}},
         {"status"},
         "sales.order.updated"},
        {"restaurant_orders",
         "merged",
         U,
         nullptr,
         {{"status", "void"}, {"cancel_reason", "Merged into  T4 "}},
         {"status"},
         "restaurant.order.merged"},
        {"restaurant_orders",
         "merged_without_target",
         U,
         nullptr,
         {{"status", "void"}, {"cancel_reason", "Merged into"}},
         {"status"},
         "restaurant.order.voided"},
        {"restaurant_orders", "closed", U, nullptr, {{"status", "closed"}}, {"status"}, "restaurant.order.closed"},
        {"customer_payments", "negative_amount", C, nullptr, {{"amount", -5}}, {}, "pos.sale.refunded"},
        {"customer_payments",
         "refunded_status",
         C,
         nullptr,
         {{"amount", 5}, {"lifecycle_status", "refunded"}},
         {},
         "pos.sale.refunded"},
        {"customer_payments",
         "void_adjustment_unlogged",
         C,
         nullptr,
         {{"amount", 5}, {"lifecycle_status", "void_adjustment"}},
         {},
         std::nullopt},
        {"customer_payments", "created", C, nullptr, {{"amount", 5}}, {}, "sales.payment.created"},
        {"customer_payments", "updated_unlogged", U, nullptr, {{"amount", 5}}, {"amount"}, std::nullopt},
        {"cash_movements", "pay_in", C, nullptr, {{"type", "pay_in"}}, {}, "pos.cash.pay_in"},
        {"cash_movements", "pay_out", C, nullptr, {{"type", "pay_out"}}, {}, "pos.cash.pay_out"},
        {"cash_movements", "recorded", C, nullptr, json::object(), {}, "pos.cash.recorded"},
        {"cash_movements", "deleted", WriteKind::Deleted, nullptr, json::object(), {}, "pos.cash.deleted"},
        {"company_settings", "created", C, nullptr, json::object(), {}, "settings.changed"},
        {"company_settings", "updated", U, nullptr, json::object(), {}, "settings.changed"},
        {"customers", "created", C, nullptr, json::object(), {}, "people.customer.created"},
    };
}

class ActivityTaxonomyActions : public ::testing::TestWithParam<TaxonomyActionCase> {};

TEST_P(ActivityTaxonomyActions, ActionFor) {
    const auto& c = GetParam();
    const json* before = c.before.is_null() ? nullptr : &c.before;
    EXPECT_EQ(action_for(*root_spec(c.table), c.kind, before, c.after, c.changed), c.expected)
        << c.table << " " << c.after.dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, ActivityTaxonomyActions, ::testing::ValuesIn(taxonomy_action_cases()),
                         [](const ::testing::TestParamInfo<TaxonomyActionCase>& info) {
                             return std::string(info.param.table) + "_" + info.param.name;
                         });

TEST(ActivityTaxonomy, SmallRules) {
    EXPECT_EQ(merged_into(json{{"cancel_reason", "Merged into  T4 "}}), "T4");
    EXPECT_FALSE(merged_into(json{{"cancel_reason", "Merged into    "}}));
    EXPECT_EQ(merged_into(json{{"cancel_reason", "Merged into " + std::string(50, 'x')}}), std::string(40, 'x'));
    EXPECT_EQ(stock_action("Inter-Transfer"), "stock.transferred");
    EXPECT_EQ(stock_action("recount"), "stock.counted");
    EXPECT_EQ(stock_action("STOCKTAKE"), "stock.counted");
    EXPECT_EQ(stock_action("sale"), "stock.adjusted");
    EXPECT_EQ(stock_action(""), "stock.adjusted");
    EXPECT_TRUE(is_pos_sale(json{{"status", "complete"}}));
    EXPECT_FALSE(is_pos_sale(json{{"status", "open"}}));
    const std::vector<std::pair<const char*, bool>> events = {{"pos.till.", false},     {"pos.cart.item_added", true},
                                                              {"pos.cart.Item", false}, {"auth.signed_in", true},
                                                              {"data.print.x", true},   {"data..x", false},
                                                              {"data.x.", false},       {"sales.order.created", false}};
    for (const auto& [action, expected] : events) EXPECT_EQ(is_client_event(action), expected) << action;
}

TEST(ActivityTaxonomy, Labels) {
    EXPECT_EQ(label("sales_orders", json{{"number", "  SO-7 "}}), "SO-7");
    EXPECT_EQ(label("sales_orders", json{{"number", "  "}, {"code", 12}, {"customer_name", "Ann"}}), "Ann");
    EXPECT_FALSE(label("company_settings", json{{"name", "Shop"}}));
    EXPECT_FALSE(label("cash_movements", json{{"name", "x"}}));
    EXPECT_FALSE(label("products", json::object()));
}

TEST(ActivityTaxonomy, LineItems) {
    EXPECT_EQ(charged_quantity(json{{"quantity", 3}, {"cancelled_quantity", 5}}), 0);
    EXPECT_EQ(charged_quantity(json{{"quantity", 3}, {"deleted_at", "   "}}), 3);
    EXPECT_EQ(charged_quantity(json{{"quantity", 3}, {"deleted_at", "2026"}}), 0);
    EXPECT_EQ(charged_quantity(json{{"quantity", "3"}}), 0);

    json tea = {{"description", "Tea"}, {"modifier_labels", R"(["Large"," ",5,"Lemon"])"}};
    EXPECT_EQ(item(tea, 1, 1)["name"], "Tea \xC2\xB7 Large \xC2\xB7 Lemon");
    EXPECT_EQ(item(json{{"description", ""}, {"sku", " SKU1 "}}, 1, 1)["name"], "SKU1");
    EXPECT_EQ(item(json{{"modifier_labels", "not json"}, {"sku", "S"}}, 1, 1)["name"], "S");
    EXPECT_EQ(item(json{{"unit_name", "Box"}, {"unit_factor", 12}}, 1, 1)["unit"], "Box");
    EXPECT_FALSE(item(json{{"unit_name", "Box"}, {"unit_factor", 1}}, 1, 1).contains("unit"));
    EXPECT_FALSE(item(json{{"unit_name", "Box"}}, 1, 1).contains("unit"));

    EXPECT_EQ(orvik_common::json::write_json(item(json{{"description", "A"}}, 2.0005, 0.125)),
              R"({"lineTotal":0.25,"name":"A","qty":2.001,"unitPrice":0.13})");
}

TEST(ActivityTaxonomy, LineChanges) {
    json two = {{"description", "A"}, {"quantity", 2}, {"unit_price", 5}};
    EXPECT_EQ(orvik_common::json::write_json(*line_change(nullptr, two)),
              R"({"change":"added","lineTotal":10.0,"name":"A","qty":2.0,"unitPrice":5.0})");
    json deleted = two;
    deleted["deleted_at"] = "2026-01-01";
    EXPECT_EQ(orvik_common::json::write_json(*line_change(&two, deleted)),
              R"({"change":"removed","lineTotal":10.0,"name":"A","qty":2.0,"unitPrice":5.0})");
    json repriced = two;
    repriced["unit_price"] = 6;
    EXPECT_EQ(
        orvik_common::json::write_json(*line_change(&two, repriced)),
        R"({"change":"changed","fromLineTotal":10.0,"fromUnitPrice":5.0,"lineTotal":12.0,"name":"A","qty":2.0,"unitPrice":6.0})");
    json more = two;
    more["quantity"] = 3;
    EXPECT_EQ(
        orvik_common::json::write_json(*line_change(&two, more)),
        R"({"change":"changed","fromLineTotal":10.0,"fromQty":2.0,"lineTotal":15.0,"name":"A","qty":3.0,"unitPrice":5.0})");
    EXPECT_FALSE(line_change(&two, two));
    EXPECT_FALSE(line_change(nullptr, deleted));

    EXPECT_FALSE(held_line(deleted));
    EXPECT_EQ((*held_line(two))["lineTotal"], 10.0);
}

TEST(ActivityTaxonomy, DiscountedLines) {
    json line = {{"description", "A"},           {"quantity", 2},       {"unit_price", 50}, {"line_total", 90},
                 {"discount_type", " percent "}, {"discount_value", 10}};
    EXPECT_EQ(
        orvik_common::json::write_json(*discounted_line(line)),
        R"({"chargedTotal":90.0,"discount":10.0,"discountType":"percent","discountValue":10.0,"lineTotal":100.0,"name":"A","qty":2.0,"unitPrice":50.0})");
    json full = line;
    full["line_total"] = 100;
    EXPECT_FALSE(discounted_line(full));
    json no_total = line;
    no_total.erase("line_total");
    EXPECT_FALSE(discounted_line(no_total));
    json no_type = line;
    no_type["discount_type"] = " ";
    EXPECT_FALSE(discounted_line(no_type));
}

TEST(ActivityTaxonomy, ChangedSettingKeys) {
    json before = {{"receipt", {{"footer", "a"}, {"printer", {{"width", 58}}}}}, {"cloud", {{"apiKey", "x"}}}};
    json after = {
        {"receipt", {{"footer", "b"}, {"printer", {{"width", 80}}}}}, {"tax", true}, {"cloud", {{"apiKey", "y"}}}};
    EXPECT_EQ(changed_setting_keys(before, after),
              (std::vector<std::string>{"cloud", "receipt.footer", "receipt.printer", "tax"}));
    EXPECT_EQ(changed_setting_keys(json{{"a", 1}}, json{{"a", 1}}), std::vector<std::string>{});
    EXPECT_EQ(changed_setting_keys(json(5), json{{"pin", 1}, {"b", 2}}), std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace orvik_core::activity
