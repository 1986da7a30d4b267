#pragma once
// Stores for the sales order and invoice operations: users by role, open
// orders, and the check that a receipt replays alike on a second device.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::test_support {

// "u-owner" holds every key, "u-sales" sales.write without price override,
// "u-viewer" neither.
inline void seed_order_ops_users(store::Store& store) {
    for (const char* role : {"owner", "sales", "viewer"})
        store.entity("app_users")
            .save({{"id", std::string("u-") + role},
                   {"company_id", kCompany},
                   {"created_at", kStamp},
                   {"updated_at", kStamp},
                   {"version", 1},
                   {"name", role},
                   {"email", std::string(role) + "@shop.test"},
                   {"role", role},
                   {"is_active", 1}});
}

// An open order of 100.00 (subtotal 90, tax 6, freight 4), nothing paid.
inline json open_sales_order(const std::string& id, int version = 3) {
    json order = sales_order(id, version);
    order.update({{"status", "open"},
                  {"subtotal", 90.0},
                  {"tax", 6.0},
                  {"freight", 4.0},
                  {"total", 100.0},
                  {"invoiced", 0.0},
                  {"paid", 0.0}});
    return order;
}

inline json stored_row(store::Store& store, const std::string& table, const std::string& id) {
    const auto row = store.entity(table).by_id(id);
    return row ? *row : json(nullptr);
}

// The receipt the origin wrote for the request, accepted on a fresh store
// seeded with the same prior rows, writes the same rows there.
inline void expect_admitted_alike(store::Store& origin, const std::function<void(store::Store&)>& seed,
                                  const std::string& request_id) {
    const auto receipt = operation_receipts::for_request(origin, request_id);
    ASSERT_TRUE(receipt.has_value());
    auto replica = store::Store::open_memory(kCompany);
    seed(*replica);
    operation_receipts::accept(*replica, *receipt);
    const json result = orvik_common::json::parse((*receipt)["result_json"].get<std::string>());
    ASSERT_FALSE(result["writes"].empty());
    for (const auto& entry : result["writes"]) {
        const std::string table = entry["table"];
        const std::string id = entry["row"]["id"];
        EXPECT_EQ(stored_row(*replica, table, id), stored_row(origin, table, id)) << table << " " << id;
    }
    EXPECT_EQ(stored_row(*replica, operation_receipts::kReceiptsTable, "op-" + request_id), *receipt);
}

}  // namespace orvik_store::test_support
