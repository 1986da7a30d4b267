// Payment speed: one customer payment spread over 1,000 open orders, each
// with an invoice, committed as the dispatcher commits it. Baselines from the
// same run: the allocation rule alone over the same documents, and raw
// statements writing the same rows (the payment, 1,000 orders, 1,000
// invoices, the receipt) in one transaction.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench_rows.hpp"
#include "orvik_core/accounts/payment_allocation.hpp"
#include "orvik_store/operation_receipts/payments.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;
using Clock = std::chrono::steady_clock;

constexpr int kOrders = 1000;
constexpr double kOrderTotal = 125.5;

std::string order_id(int n) { return "so-" + std::to_string(n); }

json payment_order_row(int n) {
    json row = orvik_bench::order_row(order_id(n));
    row.update({{"customer_id", "cust-1"}, {"status", "open"}, {"total", kOrderTotal}, {"paid", 0.0}});
    return row;
}

json payment_invoice_row(int n) {
    return {{"id", "inv-" + std::to_string(n)},
            {"company_id", orvik_bench::kCompany},
            {"created_at", orvik_bench::kStamp},
            {"updated_at", orvik_bench::kStamp},
            {"version", 1},
            {"number", "INV-" + std::to_string(n)},
            {"date", "2026-01-05"},
            {"customer_id", "cust-1"},
            {"customer", "Ada"},
            {"sales_order_id", order_id(n)},
            {"status", "open"},
            {"total", kOrderTotal},
            {"paid", 0.0}};
}

// A workspace file holding the owner, the customer and 1,000 open orders
// with their invoices.
std::unique_ptr<Store> payment_workspace(const std::filesystem::path& path) {
    orvik_bench::remove_database(path);
    auto store = Store::open(path.string(), orvik_bench::kCompany);
    store->transaction([](Store& s) {
        s.entity("app_users")
            .save({{"id", "u-owner"},
                   {"company_id", orvik_bench::kCompany},
                   {"created_at", orvik_bench::kStamp},
                   {"updated_at", orvik_bench::kStamp},
                   {"version", 1},
                   {"name", "Owner"},
                   {"email", "owner@shop.test"},
                   {"role", "owner"},
                   {"is_active", 1}});
        s.entity("customers")
            .save({{"id", "cust-1"},
                   {"company_id", orvik_bench::kCompany},
                   {"created_at", orvik_bench::kStamp},
                   {"updated_at", orvik_bench::kStamp},
                   {"version", 1},
                   {"name", "Ada"}});
        for (int n = 1; n <= kOrders; ++n) {
            s.entity("sales_orders").save(payment_order_row(n));
            s.entity("invoices").save(payment_invoice_row(n));
        }
    });
    return store;
}

// Back to 1,000 unpaid orders, outside the timed part.
void reopen_orders(Store& store) {
    store.connection().exec(
        "BEGIN; UPDATE sales_orders SET paid=0, version=1; UPDATE invoices SET paid=0, status='open', version=1; "
        "DELETE FROM customer_payments; DELETE FROM backoffice_operation_receipts; COMMIT");
}

json expected_unpaid() {
    json expected = json::object();
    for (int n = 1; n <= kOrders; ++n) expected[order_id(n)] = 0.0;
    return expected;
}

void report_median(benchmark::State& state, std::vector<double>& seconds) {
    if (seconds.empty()) return;
    auto middle = seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2);
    std::nth_element(seconds.begin(), middle, seconds.end());
    state.counters["median_ms"] = *middle * 1e3;
}

void BM_PaymentOverOpenOrders(benchmark::State& state) {
    const auto path = orvik_bench::bench_file("payment_bench", "payment");
    auto store = payment_workspace(path);
    const json context = {{"cloudCommandId", nullptr},
                          {"custodyGrant", nullptr},
                          {"authorityEpoch", 1},
                          {"hubSequence", 1},
                          {"payloadHash", "hash-bench"}};
    json payload = {{"action", "record"},
                    {"customerId", "cust-1"},
                    {"amount", kOrderTotal * kOrders},
                    {"method", "bank"},
                    {"expectedPaid", expected_unpaid()}};
    std::vector<double> seconds;
    long request = 0;
    for (auto _ : state) {
        const std::string id = "cmd-" + std::to_string(++request);
        const auto start = Clock::now();
        const json result = store->transaction([&](Store& s) {
            return orvik_store::operation_receipts::execute_customer_payment(s, "u-owner", "dev-1", id, payload,
                                                                             context);
        });
        const std::chrono::duration<double> spent = Clock::now() - start;
        state.SetIterationTime(spent.count());
        seconds.push_back(spent.count());
        if (result["writes"].size() != 1 + 2 * kOrders || result["unapplied"] != 0.0) {
            state.SkipWithError("the payment did not pay every order and invoice");
            break;
        }
        reopen_orders(*store);
    }
    report_median(state, seconds);
    store.reset();
    orvik_bench::remove_database(path);
}

// The same 2,000 row changes through the plain repositories, each read
// back, with no operation around them: the floor the operation stands on.
void BM_PaymentRepositorySavesAlone(benchmark::State& state) {
    const auto path = orvik_bench::bench_file("payment_bench", "saves");
    auto store = payment_workspace(path);
    const auto orders = store->entity("sales_orders").all();
    const auto invoices = store->entity("invoices").all();
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = Clock::now();
        store->transaction([&](Store& s) {
            for (const auto* rows : {&orders, &invoices}) {
                const char* table = rows == &orders ? "sales_orders" : "invoices";
                auto repository = s.entity(table);
                for (const auto& row : *rows) {
                    json changed = row;
                    changed["paid"] = kOrderTotal;
                    repository.save(changed);
                    benchmark::DoNotOptimize(repository.by_id(changed["id"].get<std::string>()));
                }
            }
        });
        const std::chrono::duration<double> spent = Clock::now() - start;
        state.SetIterationTime(spent.count());
        seconds.push_back(spent.count());
        reopen_orders(*store);
    }
    report_median(state, seconds);
    store.reset();
    orvik_bench::remove_database(path);
}

void BM_PaymentAllocationRuleAlone(benchmark::State& state) {
    std::vector<orvik_core::accounts::PayableDocument> documents;
    for (int n = 1; n <= kOrders; ++n) documents.push_back({order_id(n), "cust-1", "open", kOrderTotal, 0.0});
    const json amount = kOrderTotal * kOrders;
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto allocation = orvik_core::accounts::allocate_payment(documents, "cust-1", std::nullopt, amount);
        const std::string record = orvik_core::accounts::allocation_record_text(allocation.allocations);
        benchmark::DoNotOptimize(record);
        const std::chrono::duration<double> spent = Clock::now() - start;
        state.SetIterationTime(spent.count());
        seconds.push_back(spent.count());
    }
    report_median(state, seconds);
}

void BM_PaymentRawStatements(benchmark::State& state) {
    const auto path = orvik_bench::bench_file("payment_bench", "raw");
    auto store = payment_workspace(path);
    sqlite3* db = store->connection().handle();
    sqlite3_stmt* pay_order =
        orvik_bench::prepare(db, "UPDATE sales_orders SET paid=?1, version=version+1 WHERE id=?2");
    sqlite3_stmt* pay_invoice =
        orvik_bench::prepare(db, "UPDATE invoices SET paid=?1, status='paid', version=version+1 WHERE id=?2");
    sqlite3_stmt* insert_payment = orvik_bench::prepare(
        db,
        "INSERT INTO customer_payments(id, company_id, created_at, updated_at, version, number, date, customer_id, "
        "customer, amount, method, reference, allocations_json) VALUES (?1, 'co-bench', ?2, ?2, 1, 'PAY-1', "
        "'2026-01-05', 'cust-1', 'Ada', ?3, 'bank', '', '[]')");
    sqlite3_stmt* begin = orvik_bench::prepare(db, "BEGIN");
    sqlite3_stmt* commit = orvik_bench::prepare(db, "COMMIT");
    std::vector<double> seconds;
    long request = 0;
    for (auto _ : state) {
        const std::string id = "raw-" + std::to_string(++request);
        const auto start = Clock::now();
        bool ok = orvik_bench::step_done(begin);
        sqlite3_bind_text(insert_payment, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_payment, 2, orvik_bench::kStamp, -1, SQLITE_STATIC);
        sqlite3_bind_double(insert_payment, 3, kOrderTotal * kOrders);
        ok = ok && orvik_bench::step_done(insert_payment);
        for (int n = 1; n <= kOrders && ok; ++n) {
            const std::string ids[] = {order_id(n), "inv-" + std::to_string(n)};
            sqlite3_stmt* statements[] = {pay_order, pay_invoice};
            for (int k = 0; k < 2; ++k) {
                sqlite3_bind_double(statements[k], 1, kOrderTotal);
                sqlite3_bind_text(statements[k], 2, ids[k].c_str(), -1, SQLITE_TRANSIENT);
                ok = ok && orvik_bench::step_done(statements[k]);
            }
        }
        ok = orvik_bench::step_done(commit) && ok;
        const std::chrono::duration<double> spent = Clock::now() - start;
        state.SetIterationTime(spent.count());
        seconds.push_back(spent.count());
        if (!ok) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        reopen_orders(*store);
    }
    report_median(state, seconds);
    for (auto* statement : {pay_order, pay_invoice, insert_payment, begin, commit}) sqlite3_finalize(statement);
    store.reset();
    orvik_bench::remove_database(path);
}

}  // namespace

BENCHMARK(BM_PaymentOverOpenOrders)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PaymentRepositorySavesAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PaymentAllocationRuleAlone)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaymentRawStatements)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
