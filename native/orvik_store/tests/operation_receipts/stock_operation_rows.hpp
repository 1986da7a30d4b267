#pragma once
// A small business for the stock operation tests: users of three kinds,
// locations live and retired, products stockable and not, and stock put in
// place through the write path.

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/store/store.hpp"
#include "support/operation_support.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::test_support {

inline json stock_user(const std::string& id, const std::string& role, bool active = true) {
    return {{"id", id},           {"company_id", kCompany}, {"created_at", kStamp},  {"updated_at", kStamp},
            {"version", 1},       {"name", "User " + id},   {"email", id + "@x.io"}, {"role", role},
            {"is_active", active}};
}

inline json stock_location(const std::string& id, const std::string& name, bool active = true) {
    return {{"id", id},     {"company_id", kCompany}, {"created_at", kStamp},      {"updated_at", kStamp},
            {"version", 1}, {"name", name},           {"code", name.substr(0, 3)}, {"is_active", active}};
}

inline json stock_product(const std::string& id, const std::string& name, double unit_cost,
                          const std::string& type = "stocked", bool active = true) {
    json row = product(id, name);
    row["type"] = type;
    row["unit_cost"] = unit_cost;
    row["is_active"] = active;
    return row;
}

// Users "u-1" (owner), "u-sales" (no stock permissions) and "u-off"
// (inactive owner); locations "loc-1" Main, "loc-2" Back and the inactive
// "loc-off"; products "p-1" Widget and "p-2" Gadget (stockable), "p-svc"
// (a service) and "p-off" (inactive).
inline void seed_stock_business(store::Store& store) {
    for (const json& user :
         {stock_user("u-1", "owner"), stock_user("u-sales", "sales"), stock_user("u-off", "owner", false)})
        store.entity("app_users").save(user);
    for (const json& location :
         {stock_location("loc-1", "Main"), stock_location("loc-2", "Back"), stock_location("loc-off", "Shed", false)})
        store.entity("locations").save(location);
    for (const json& row :
         {stock_product("p-1", "Widget", 2.5), stock_product("p-2", "Gadget", 4.0),
          stock_product("p-svc", "Fitting", 0.0, "service"), stock_product("p-off", "Retired", 1.0, "stocked", false)})
        store.entity("products").save(row);
}

// Puts stock in place as a received movement at the product's cost.
inline void stock_in(store::Store& store, const std::string& id, const std::string& product_id,
                     const std::string& location_id, double qty, double unit_cost = 2.5) {
    json row = movement(id, "purchase_receipt", qty, product_id, location_id);
    row["unit_cost"] = unit_cost;
    store.entity("stock_movements").save(row);
}

// The receipt the operation wrote for the request.
inline json stored_receipt(store::Store& store, const std::string& request_id) {
    const auto row = operation_receipts::for_request(store, request_id);
    return row ? *row : json(nullptr);
}

// Admits the receipt on a second store holding the same prior rows and
// expects there every row the operation wrote, exactly as written.
inline void expect_admitted_alike(const json& receipt, const std::function<void(store::Store&)>& seed) {
    auto second = store::Store::open_memory(kCompany);
    seed(*second);
    operation_receipts::accept(*second, receipt);
    const json result = json::parse(receipt["result_json"].get<std::string>());
    ASSERT_FALSE(result["writes"].empty());
    for (const json& entry : result["writes"]) {
        const std::string table = entry["table"];
        const auto row = second->entity(table).by_id(entry["row"]["id"].get<std::string>());
        ASSERT_TRUE(row.has_value()) << entry.dump();
        EXPECT_EQ(*row, entry["row"]);
    }
    EXPECT_EQ(second->entity("backoffice_operation_receipts").by_id(receipt["id"].get<std::string>()), receipt);
}

}  // namespace orvik_store::test_support
