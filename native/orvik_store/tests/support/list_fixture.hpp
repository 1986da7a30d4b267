#pragma once
// A small workspace of sales orders and payments for the list-query tests.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/store/store.hpp"

namespace orvik_store::test_support {

struct Order {
    const char* id;
    const char* number;
    const char* customer;
    const char* status;
    const char* date;
    const char* created_at;
    double total;
    double paid;
    const char* sales_rep;
    const char* sales_rep_id;
    const char* company = "c1";
    const char* terms = "";
};

inline void add_order(store::Store& store, const Order& o) {
    auto st = store.connection().prepare(
        "INSERT INTO sales_orders (id, company_id, created_at, updated_at, number, date, customer_id, customer, "
        "status, sales_rep, sales_rep_id, terms, total, paid) "
        "VALUES (?1, ?2, ?3, ?3, ?4, ?5, 'k-' || ?6, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    st.bind(1, o.id).bind(2, o.company).bind(3, o.created_at).bind(4, o.number).bind(5, o.date);
    st.bind(6, o.customer).bind(7, o.status).bind(8, o.sales_rep).bind(9, o.sales_rep_id).bind(10, o.terms);
    st.bind(11, o.total).bind(12, o.paid);
    st.execute();
}

inline void add_payment(store::Store& store, const char* id, const char* order, double amount,
                        const char* lifecycle = nullptr, const char* company = "c1") {
    auto st = store.connection().prepare(
        "INSERT INTO customer_payments (id, company_id, created_at, updated_at, number, date, customer_id, "
        "customer, sales_order_id, amount, method, reference, lifecycle_status) "
        "VALUES (?1, ?2, '2024-05-05T10:00:00.000Z', '2024-05-05T10:00:00.000Z', 'PAY-' || ?1, '2024-05-05', "
        "'k', 'K', ?3, ?4, 'cash', '', ?5)");
    st.bind(1, id).bind(2, company).bind(3, order).bind(4, amount);
    if (lifecycle != nullptr) st.bind(5, lifecycle);
    st.execute();
}

// Six live orders of c1, one deleted, one of another company; o3 has a refund
// of 30, o2 a voided refund that does not count.
inline std::unique_ptr<store::Store> sample_store() {
    auto store = store::Store::open_memory("c1");
    const Order orders[] = {
        {"o1", "SO-1", "Ann", "open", "2024-05-01", "2024-05-01T09:00:00.000Z", 100, 0, "Bo", "u1"},
        {"o2", "SO-2", "Ben", "open", "2024-05-01", "2024-05-01T10:00:00.000Z", 50, 50, "Cy", "u2"},
        {"o3", "SO-3", "Ann", "complete", "2024-05-02", "2024-05-02T08:00:00.000Z", 80, 80, "Bo", "u1"},
        {"o4", "POS-4", "Cid", "complete", "2024-05-02", "2024-05-02T12:00:00.000Z", 30, 30, "", ""},
        {"o5", "SO-5", "Ann", "cancelled", "2024-05-03", "2024-05-03T09:00:00.000Z", 20, 0, "Cy", "u2"},
        {"o6", "SO-6", "Ben", "draft", "2024-05-03", "2024-05-03T11:00:00.000Z", 10, 0, "Bo", "u1"},
        {"o7", "SO-7", "Ann", "open", "2024-05-01", "2024-05-01T09:30:00.000Z", 5, 0, "Bo", "u1"},
        {"x1", "SO-1", "Ann", "open", "2024-05-01", "2024-05-01T09:00:00.000Z", 9, 0, "Bo", "u1", "c2"},
    };
    for (const Order& o : orders) add_order(*store, o);
    store->connection().exec("UPDATE sales_orders SET deleted_at = '2024-05-04T00:00:00.000Z' WHERE id = 'o7'");
    add_payment(*store, "p1", "o3", 80);
    add_payment(*store, "p2", "o3", -30);
    add_payment(*store, "p3", "o2", 50);
    add_payment(*store, "p4", "o2", -50, "voided");
    add_payment(*store, "p5", "x1", -9, nullptr, "c2");
    return store;
}

inline std::vector<std::string> ids_of(const nlohmann::json& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.at("id").get<std::string>());
    return out;
}

}  // namespace orvik_store::test_support
