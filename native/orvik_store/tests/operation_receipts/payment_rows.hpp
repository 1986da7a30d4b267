#pragma once
// Rows the payment tests pay, reverse and compare: parties, orders with
// totals and paid amounts, invoices, users with and without the keys.

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::test_support {

inline json payment_user(const std::string& id, const std::string& role, const json& name = "Grace") {
    return {{"id", id},      {"company_id", kCompany}, {"created_at", kStamp},       {"updated_at", kStamp},
            {"version", 1},  {"name", name},           {"email", id + "@shop.test"}, {"role", role},
            {"is_active", 1}};
}

inline json party(const std::string& id, const std::string& name) {
    return {{"id", id},    {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp}, {"version", 1},
            {"name", name}};
}

// An open sales order of cust-1 unless told otherwise.
inline json paid_order(const std::string& id, double total, double paid, const std::string& status = "open",
                       const std::string& customer = "cust-1") {
    json row = sales_order(id, 2);
    row.update({{"total", total}, {"paid", paid}, {"status", status}, {"customer_id", customer}});
    return row;
}

inline json invoice(const std::string& id, const std::string& order_id, double total, double paid = 0,
                    const std::string& status = "open") {
    return {{"id", id},          {"company_id", kCompany},     {"created_at", kStamp}, {"updated_at", kStamp},
            {"version", 4},      {"number", "INV-" + id},      {"date", "2026-01-05"}, {"customer_id", "cust-1"},
            {"customer", "Ada"}, {"sales_order_id", order_id}, {"status", status},     {"total", total},
            {"paid", paid}};
}

// An open purchase order of sup-1 unless told otherwise.
inline json purchase_order(const std::string& id, double total, double paid, const std::string& status = "sent",
                           const std::string& supplier = "sup-1") {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 3},
            {"number", "PO-" + id},
            {"date", "2026-01-05"},
            {"expected_date", "2026-01-09"},
            {"supplier_id", supplier},
            {"supplier", "Acme"},
            {"status", status},
            {"remarks", ""},
            {"subtotal", total},
            {"tax", 0.0},
            {"freight", 0.0},
            {"total", total},
            {"paid", paid}};
}

// Goods of the purchase order sent back to the supplier at a unit cost.
inline json returned_goods(const std::string& id, const std::string& order_id, double qty, double unit_cost) {
    json row = movement(id, "purchase_unstock", -qty);
    row.update({{"related_document_id", order_id},
                {"related_document_line_id", order_id + "-line"},
                {"related_document_type", "purchase_order"},
                {"unit_cost", unit_cost}});
    return row;
}

// The users every payment test needs: the owner may do everything, a sales
// clerk may take customer payments only, a viewer nothing.
inline void seed_payment_users(store::Store& store) {
    auto users = store.entity("app_users");
    users.save(payment_user("u-owner", "owner"));
    users.save(payment_user("u-sales", "sales"));
    users.save(payment_user("u-viewer", "viewer"));
    store.entity("customers").save(party("cust-1", "Ada"));
    store.entity("customers").save(party("cust-2", "Bo"));
    store.entity("suppliers").save(party("sup-1", "Acme"));
}

inline double paid_of(store::Store& store, const std::string& table, const std::string& id) {
    return store.entity(table).by_id(id)->at("paid").get<double>();
}

}  // namespace orvik_store::test_support
