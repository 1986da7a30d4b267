#include "sales_order_fixture.hpp"

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace shared_test {

FixtureOrder fixtureOrder(int n) {
    static const char* statuses[] = {"open", "complete", "fulfilled", "draft", "cancelled", "open"};
    char buffer[64];
    FixtureOrder o;
    std::snprintf(buffer, sizeof buffer, "so-%06d", n);
    o.id = buffer;
    std::snprintf(buffer, sizeof buffer, "SO-%06d", n);
    o.number = buffer;
    // About 140 orders a day over two years, oldest first.
    const int day = n / 140;
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", 2024 + day / 336, day / 28 % 12 + 1, day % 28 + 1);
    o.date = buffer;
    // Later orders of a day were made later: n orders in the order of their moments.
    const int minute = 7 * 60 + (n % 140) * 5;
    std::snprintf(buffer, sizeof buffer, "T%02d:%02d:00.000Z", minute / 60, minute % 60);
    o.created = o.date + buffer;
    o.customer = "Customer " + std::to_string(n % kFixtureCustomers);
    o.status = statuses[n % 6];
    o.rep = "Rep " + std::to_string(n % kFixtureReps);
    o.total = static_cast<double>(n % 1000) + 0.5;
    o.paid = n % 3 == 0 ? o.total : 0.0;
    return o;
}

std::shared_ptr<orvik_native::workspace::NativeWorkspace> salesOrderWorkspace(int count) {
    const auto handle = orvik_bridge::api::workspace::open_memory_workspace_store(kListCompany);
    orvik_bridge::registry::with_store(handle, [count](orvik_store::store::Store& store) {
        store.transaction([count](orvik_store::store::Store& s) {
            auto insert = s.connection().prepare(
                "INSERT INTO sales_orders (id, company_id, created_at, updated_at, version, number, date, "
                "customer_id, customer, status, sales_rep, sales_rep_id, remarks, terms, customer_reference, "
                "subtotal, tax, freight, total, invoiced, paid) VALUES (?1, ?2, ?3, ?3, 1, ?4, ?5, ?6, ?7, ?8, "
                "?9, ?10, '', 'Net 30', ?11, ?12, 0, 0, ?12, 0, ?13)");
            for (int n = 0; n < count; ++n) {
                const FixtureOrder o = fixtureOrder(n);
                insert.reset();
                insert.bind(1, o.id).bind(2, kListCompany).bind(3, o.created).bind(4, o.number).bind(5, o.date);
                insert.bind(6, "cust-" + std::to_string(n % kFixtureCustomers)).bind(7, o.customer);
                insert.bind(8, o.status).bind(9, o.rep).bind(10, "rep-" + std::to_string(n % kFixtureReps));
                insert.bind(11, "REF" + std::to_string(n)).bind(12, o.total).bind(13, o.paid);
                insert.execute();
            }
            s.note_change("sales_orders");
        });
    });
    return orvik_native::workspace::NativeWorkspace::attach(handle, kListCompany);
}

bool turnUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limit.count()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void turnFor(std::chrono::milliseconds span) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < span.count()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace shared_test
