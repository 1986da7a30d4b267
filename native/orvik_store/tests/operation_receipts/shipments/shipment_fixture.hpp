#pragma once
// A workspace with an order whose goods were fulfilled, ready to ship: the
// order "so-1" has lines for the mug "P" (5 picked) and the tray "T" (2
// picked), a service "S" on the order, and three users: an owner, a sales
// clerk (may ship, may not manage shipments) and a viewer.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/store/store.hpp"
#include "support/costing_rows.hpp"
#include "support/operation_support.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::test_support {

inline json shipment_user(const std::string& id, const std::string& role, const std::string& company = kCompany) {
    return {{"id", id},
            {"company_id", company},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"name", "User " + id},
            {"role", role},
            {"is_active", true},
            {"email", id + "@shop.test"}};
}

inline json shipment_line(const std::string& id, const std::string& product_id, const std::string& description,
                          const std::string& sku) {
    json line = order_line(id, "so-1", 1);
    line["product_id"] = product_id;
    line["description"] = description;
    line["sku"] = sku;
    return line;
}

inline json picked(const std::string& id, const std::string& product_id, double qty,
                   const std::string& order_id = "so-1") {
    json row = movement(id, "sale", qty, product_id);
    row["related_document_id"] = order_id;
    row["related_document_type"] = "sales_order";
    return row;
}

// A shipment row as the store keeps it.
inline json shipment_row(const std::string& id, const std::string& number, const std::string& lines_text,
                         const std::string& status = "shipped", const std::string& order_id = "so-1") {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"number", number},
            {"sales_order_id", order_id},
            {"status", status},
            {"shipped_at", kStamp},
            {"carrier", ""},
            {"lines", lines_text}};
}

// Writes the prior rows of the ready-to-ship workspace into the store.
inline void seed_shipping_workspace(store::Store& store) {
    auto users = store.entity("app_users");
    users.save(shipment_user("u-owner", "owner"));
    users.save(shipment_user("u-clerk", "sales"));
    users.save(shipment_user("u-viewer", "viewer"));
    auto products = store.entity("products");
    products.save(product("P", "Mug"));
    products.save(product("T", "Tray"));
    json service = product("S", "Gift wrap");
    service["type"] = "service";
    products.save(service);
    json order = sales_order("so-1", 3);
    order["status"] = "open";
    store.entity("sales_orders").save(order);
    auto lines = store.entity("sales_order_lines");
    lines.save(shipment_line("l-1", "P", "Blue mug", "MUG-B"));
    lines.save(shipment_line("l-2", "T", "Serving tray", "TRAY"));
    lines.save(shipment_line("l-3", "S", "Gift wrap", "WRAP"));
    auto movements = store.entity("stock_movements");
    movements.save(picked("m-1", "P", -5));
    movements.save(picked("m-2", "T", -2));
    movements.save(picked("m-3", "S", -1));
}

inline std::unique_ptr<store::Store> shipping_store() {
    auto store = store::Store::open_memory(kCompany);
    seed_shipping_workspace(*store);
    return store;
}

inline json ship_payload(json lines) { return {{"salesOrderId", "so-1"}, {"lines", std::move(lines)}}; }

inline json ship_line(const std::string& product_id, json quantity) {
    return {{"productId", product_id}, {"quantity", std::move(quantity)}};
}

}  // namespace orvik_store::test_support
