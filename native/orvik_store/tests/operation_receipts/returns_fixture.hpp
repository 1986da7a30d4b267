#pragma once
// A shop with one fulfilled sale for the return and void tests: order "so-1"
// (SO-1, version 3) with line l-1 of two Widgets (p-1) and line l-2 of one
// Gadget (p-2). One Widget left from Main (loc-1), one from Back (loc-2) a
// minute later; the Gadget left from Main.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/store/store.hpp"
#include "support/costing_rows.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::test_support {

inline json returns_user(const std::string& id, const std::string& role) {
    return {{"id", id},      {"company_id", kCompany}, {"created_at", kStamp},       {"updated_at", kStamp},
            {"version", 1},  {"name", "User " + id},   {"email", id + "@shop.test"}, {"role", role},
            {"is_active", 1}};
}

inline json returns_sale(const std::string& id, const std::string& product_id, double qty,
                         const std::string& location_id, const std::string& location, const std::string& at,
                         const std::string& order_id = "so-1") {
    json row = movement(id, "sale", qty, product_id, location_id);
    row["location"] = location;
    row["created_at"] = at;
    row["updated_at"] = at;
    row["related_document_id"] = order_id;
    row["related_document_type"] = "sales_order";
    row["reason_code"] = "";
    return row;
}

inline json returns_line(const std::string& id, const std::string& product_id, double quantity) {
    json row = order_line(id, "so-1", id == "l-1" ? 1 : 2);
    row["product_id"] = product_id;
    row["quantity"] = quantity;
    return row;
}

// The rows every return test starts from; a second store seeded the same way
// stands for another device of the business.
inline void seed_returns_shop(store::Store& store) {
    auto users = store.entity("app_users");
    users.save(returns_user("u-mgr", "manager"));
    users.save(returns_user("u-sales", "sales"));
    users.save(returns_user("u-inv", "inventory"));
    json widget = product("p-1", "Widget");
    widget["unit_cost"] = 2.0;
    json gadget = product("p-2", "Gadget");
    gadget["unit_cost"] = 5.0;
    store.entity("products").save(widget);
    store.entity("products").save(gadget);
    json order = sales_order("so-1", 3);
    order["status"] = "fulfilled";
    order["total"] = 50.0;
    order["paid"] = 50.0;
    store.entity("sales_orders").save(order);
    store.entity("sales_order_lines").save(returns_line("l-1", "p-1", 2));
    store.entity("sales_order_lines").save(returns_line("l-2", "p-2", 1));
    auto movements = store.entity("stock_movements");
    movements.save(returns_sale("s-1", "p-1", -1, "loc-1", "Main", "2026-01-05T10:00:00.000Z"));
    movements.save(returns_sale("s-2", "p-1", -1, "loc-2", "Back", "2026-01-05T10:01:00.000Z"));
    movements.save(returns_sale("s-3", "p-2", -1, "loc-1", "Main", "2026-01-05T10:02:00.000Z"));
}

inline std::unique_ptr<store::Store> returns_shop() {
    auto store = store::Store::open_memory(kCompany);
    seed_returns_shop(*store);
    return store;
}

}  // namespace orvik_store::test_support
