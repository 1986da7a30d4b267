#pragma once
// Rows of the purchase return tests: a user who may return goods, a
// purchase order with received lines, stock at a location.

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::test_support {

inline json purchase_return_user(const std::string& id, const std::string& role) {
    return {{"id", id},         {"company_id", kCompany},  {"created_at", kStamp},       {"updated_at", kStamp},
            {"version", 1},     {"name", "Name of " + id}, {"email", id + "@shop.test"}, {"role", role},
            {"is_active", true}};
}

inline json purchase_return_location(const std::string& id, const std::string& name, bool active = true) {
    return {{"id", id},     {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp},
            {"version", 1}, {"name", name},           {"code", "C" + name},   {"is_active", active}};
}

inline json purchase_return_order(const std::string& id, double freight, const std::string& status = "received") {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"number", "PO-" + id},
            {"date", "2026-01-05"},
            {"expected_date", "2026-01-05"},
            {"supplier_id", "sup-1"},
            {"supplier", "Acme"},
            {"status", status},
            {"remarks", ""},
            {"subtotal", 0.0},
            {"tax", 5.0},
            {"freight", freight},
            {"total", 0.0},
            {"paid", 0.0}};
}

// quantity and received in purchase units; factor base units per purchase unit.
inline json purchase_return_line(const std::string& id, const std::string& order_id, const std::string& product_id,
                                 double quantity, double unit_price, double received, double factor = 1.0) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"purchase_order_id", order_id},
            {"line_number", 1},
            {"product_id", product_id},
            {"sku", "SKU-" + product_id},
            {"description", "Line " + id},
            {"quantity", quantity},
            {"unit_price", unit_price},
            {"line_total", quantity * unit_price},
            {"received_quantity", received},
            {"unit_factor", factor}};
}

// Base units that arrived at the location against the line.
inline json purchase_return_receipt(const std::string& id, const std::string& product_id, double qty,
                                    const std::string& location_id = "loc-1") {
    json row = movement(id, "receipt", qty, product_id, location_id);
    row["unit_cost"] = 4.0;
    return row;
}

// An earlier return of base units from the line.
inline json purchase_return_unstock(const std::string& id, const std::string& order_id, const std::string& line_id,
                                    double qty, const std::string& product_id = "p-1") {
    json row = movement(id, "purchase_unstock", qty, product_id, "loc-1");
    row["related_document_id"] = order_id;
    row["related_document_line_id"] = line_id;
    row["related_document_type"] = "purchase_order";
    return row;
}

// The people, places and goods every purchase return test starts from.
inline void seed_purchase_return_basics(store::Store& store) {
    auto users = store.entity("app_users");
    users.save(purchase_return_user("u-owner", "owner"));
    users.save(purchase_return_user("u-viewer", "viewer"));
    auto locations = store.entity("locations");
    locations.save(purchase_return_location("loc-1", "Main"));
    locations.save(purchase_return_location("loc-2", "Annex"));
    locations.save(purchase_return_location("loc-off", "Closed", false));
    auto products = store.entity("products");
    products.save(product("p-1", "Widget"));
    products.save(product("p-2", "Gadget"));
    json service = product("p-svc", "Fitting");
    service["type"] = "service";
    products.save(service);
}

}  // namespace orvik_store::test_support
