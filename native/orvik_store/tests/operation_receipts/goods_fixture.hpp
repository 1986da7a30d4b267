#pragma once
// A small shop for the tests of fulfilment, purchase receipts and assembly:
// users with and without the keys, two locations, products, settings, and
// the check that a receipt admitted on a second store holding the same
// earlier rows writes the same rows there.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/store/store.hpp"
#include "support/costing_rows.hpp"
#include "support/operation_support.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::test_support {

// Owners hold every key; viewers none of the stock ones.
inline json goods_user(const std::string& id, const std::string& role) {
    return {{"id", id},         {"company_id", kCompany}, {"created_at", kStamp},       {"updated_at", kStamp},
            {"version", 1},     {"name", "User " + id},   {"email", id + "@shop.test"}, {"role", role},
            {"is_active", true}};
}

inline json goods_location(const std::string& id, const std::string& name, bool active = true) {
    return {{"id", id},     {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp},
            {"version", 1}, {"name", name},           {"code", "C" + name},   {"is_active", active}};
}

inline json goods_product(const std::string& id, const std::string& name, double unit_cost = 2.0,
                          const std::string& type = "stocked") {
    json row = product(id, name);
    row["unit_cost"] = unit_cost;
    row["type"] = type;
    return row;
}

// A movement already on the shelf, dated before anything the tests write.
inline json goods_stock(const std::string& id, const std::string& product_id, const std::string& location_id,
                        double qty, double unit_cost = 2.0) {
    return dated_movement(id, "adjustment", qty, unit_cost, "2026-01-01", location_id, product_id);
}

inline void goods_settings(store::Store& store, const std::string& payload) {
    store.entity("company_settings").save(settings_row("settings-1", "desktop", payload));
}

// The users "u-owner" and "u-viewer" and the active locations "loc-a" (Main)
// and "loc-b" (Back).
inline void goods_basics(store::Store& store) {
    store.entity("app_users").save(goods_user("u-owner", "owner"));
    store.entity("app_users").save(goods_user("u-viewer", "viewer"));
    store.entity("locations").save(goods_location("loc-a", "Main"));
    store.entity("locations").save(goods_location("loc-b", "Back"));
}

using Seed = std::function<void(store::Store&)>;
using Operation = std::function<json(store::Store&)>;

// Runs the operation on a store seeded so, then admits its receipt on a
// second store seeded the same way, and expects every row of the result to
// read back the same there.
inline void expect_admitted_alike(const Seed& seed, const Operation& operation, const std::string& request_id) {
    auto first = store::Store::open_memory(kCompany);
    auto second = store::Store::open_memory(kCompany);
    seed(*first);
    seed(*second);
    const json result = dispatch(*first, operation);
    const auto receipt = first->entity("backoffice_operation_receipts").by_id("op-" + request_id);
    ASSERT_TRUE(receipt.has_value());
    operation_receipts::accept(*second, *receipt);
    ASSERT_FALSE(result["writes"].empty());
    for (const json& entry : result["writes"]) {
        const std::string table = entry["table"];
        const std::string id = entry["row"]["id"];
        const auto there = second->entity(table).by_id(id);
        ASSERT_TRUE(there.has_value()) << table << " " << id;
        EXPECT_EQ(*there, *first->entity(table).by_id(id)) << table << " " << id;
    }
    EXPECT_EQ(second->entity("backoffice_operation_receipts").by_id("op-" + request_id), receipt);
}

// A line of purchase order "po-1" or sales order "so-1", by its table.
inline json goods_line(const std::string& table, const std::string& id, int number, const std::string& product_id,
                       double quantity) {
    json row = {{"id", id},
                {"company_id", kCompany},
                {"created_at", kStamp},
                {"updated_at", kStamp},
                {"version", 1},
                {"line_number", number},
                {"product_id", product_id},
                {"sku", "SKU-" + product_id},
                {"description", product_id},
                {"quantity", quantity},
                {"unit_price", 2.0},
                {"line_total", 2.0 * quantity}};
    if (table == "purchase_order_lines") {
        row["purchase_order_id"] = "po-1";
        row["received_quantity"] = 0.0;
    } else {
        row["sales_order_id"] = "so-1";
    }
    return row;
}

// Purchase order "po-1" from the mill, ordered, with freight to spread.
inline json goods_purchase_order() {
    return {{"id", "po-1"},         {"company_id", kCompany},
            {"created_at", kStamp}, {"updated_at", kStamp},
            {"version", 1},         {"number", "PO-1"},
            {"date", "2026-01-02"}, {"expected_date", ""},
            {"supplier_id", "s"},   {"supplier", "Mill"},
            {"status", "ordered"},  {"remarks", ""},
            {"subtotal", 0.0},      {"tax", 0.0},
            {"freight", 12.0},      {"total", 0.0},
            {"paid", 0.0}};
}

}  // namespace orvik_store::test_support
