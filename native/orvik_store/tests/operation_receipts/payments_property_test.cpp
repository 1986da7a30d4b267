// Random orders, invoices, payments and reversals: paid never exceeds the
// total, every payment's allocations and unapplied part sum to its amount,
// every order's paid is its opening paid plus what its live payments applied,
// a reversal right after its payment restores the balances before it, and a
// second device that accepts the receipts in order ends with the same rows.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "operation_receipts/payment_rows.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/operation_receipts/payments.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/store/store.hpp"
#include "support/operation_support.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

constexpr double kMoneySlack = 1e-9;  // sums of cents carry binary noise, never a cent

double money_cents(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng) / 100.0;
}

bool money_chance(std::mt19937& rng, int percent) { return std::uniform_int_distribution<int>(1, 100)(rng) <= percent; }

template <typename T>
const T& money_pick(std::mt19937& rng, const std::vector<T>& items) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng)];
}

// The same seed gives the same opening rows on any store.
void money_seed_books(Store& store, unsigned seed) {
    std::mt19937 rng(seed);
    seed_payment_users(store);
    const std::vector<std::string> statuses{"open", "open", "open", "open", "draft", "cancelled", "void"};
    const int sales = std::uniform_int_distribution<int>(4, 9)(rng);
    for (int i = 1; i <= sales; ++i) {
        const std::string id = "so-" + std::to_string(i);
        const double total = money_cents(rng, 0, 50000);
        const double paid = money_chance(rng, 50) ? 0 : money_cents(rng, 0, static_cast<int>(std::lround(total * 100)));
        store.entity("sales_orders")
            .save(paid_order(id, total, paid, money_pick(rng, statuses), money_chance(rng, 70) ? "cust-1" : "cust-2"));
        if (money_chance(rng, 60)) {
            const bool settled = total > 0 && paid >= total;
            store.entity("invoices")
                .save(invoice("inv-" + std::to_string(i), id, total, paid,
                              money_chance(rng, 15) ? "void" : (settled ? "paid" : "open")));
        }
    }
    const std::vector<std::string> purchase_statuses{"sent", "sent", "received", "draft", "cancelled"};
    const int purchases = std::uniform_int_distribution<int>(3, 6)(rng);
    for (int i = 1; i <= purchases; ++i) {
        const std::string id = "po-" + std::to_string(i);
        const double total = money_cents(rng, 0, 50000);
        const double paid = money_chance(rng, 50) ? 0 : money_cents(rng, 0, static_cast<int>(std::lround(total * 100)));
        store.entity("purchase_orders").save(purchase_order(id, total, paid, money_pick(rng, purchase_statuses)));
        if (money_chance(rng, 40)) {
            const double qty = std::uniform_int_distribution<int>(1, 5)(rng);
            const double cost = money_cents(rng, 1, 10000);
            store.with_replication(
                [&](Store& s) { s.entity("stock_movements").save(returned_goods("m-" + id, id, qty, cost)); });
        }
    }
}

// What a screen shows before a payment: the party's open orders and their paid.
json money_expected_paid(Store& store, const char* table, const char* party_key, const std::string& party) {
    json expected = json::object();
    for (const auto& order : store.entity(table).all())
        if (order[party_key] == party && order["status"] != "cancelled" &&
            order["total"].get<double>() > order["paid"].get<double>())
            expected[order["id"].get<std::string>()] = order["paid"];
    return expected;
}

// Every paid amount of the documents a payment can touch.
std::map<std::string, double> money_balances(Store& store) {
    std::map<std::string, double> paid;
    for (const char* table : {"sales_orders", "invoices", "purchase_orders"})
        for (const auto& row : store.entity(table).all())
            paid[std::string(table) + "/" + row["id"].get<std::string>()] = row["paid"].get<double>();
    return paid;
}

struct MoneyPayment {
    std::string payment_id;
    const PaymentSide* side;
    std::vector<std::pair<std::string, double>> applied;  // document id, amount
    bool reversed = false;
};

class PaymentsPropertyTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(PaymentsPropertyTest, MoneyIsNeitherMadeNorLost) {
    const unsigned seed = GetParam();
    auto store = Store::open_memory(kCompany);
    money_seed_books(*store, seed);
    const auto opening = money_balances(*store);
    std::mt19937 rng(seed * 7919u + 1);
    std::vector<MoneyPayment> payments;
    std::vector<std::string> requests;

    const auto run = [&](const std::function<json(Store&, const std::string&)>& call) {
        const std::string request = "cmd-" + std::to_string(requests.size() + 1);
        requests.push_back(request);
        return dispatch(*store, [&](Store& s) { return call(s, request); });
    };

    const auto pay = [&](bool customer) {
        const char* table = customer ? "sales_orders" : "purchase_orders";
        const char* party_key = customer ? "customer_id" : "supplier_id";
        const std::string party = customer ? (money_chance(rng, 70) ? "cust-1" : "cust-2") : "sup-1";
        json payload = {{"action", "record"},
                        {customer ? "customerId" : "supplierId", party},
                        {"amount", money_cents(rng, 1, 60000)},
                        {"method", "cash"},
                        {"expectedPaid", money_expected_paid(*store, table, party_key, party)}};
        if (money_chance(rng, 20)) {
            std::vector<std::string> own;
            for (const auto& order : store->entity(table).all())
                if (order[party_key] == party) own.push_back(order["id"]);
            if (!own.empty()) payload[customer ? "salesOrderId" : "purchaseOrderId"] = money_pick(rng, own);
        }
        const json result = run([&](Store& s, const std::string& request) {
            return customer
                       ? execute_customer_payment(s, "u-owner", "dev-1", request, payload, command_context(request))
                       : execute_supplier_payment(s, "u-owner", "dev-1", request, payload, command_context(request));
        });

        // Allocations and the unapplied part sum to the amount; each order
        // rose by exactly what the record says it received.
        const json& row = result["writes"][0]["row"];
        const json record = orvik_common::json::parse(row["allocations_json"].get<std::string>());
        MoneyPayment recorded{row["id"], customer ? &kCustomerPaymentSide : &kSupplierPaymentSide, {}};
        double applied = 0;
        for (const auto& entry : record) {
            EXPECT_GT(entry["applied"].get<double>(), 0);
            applied += entry["applied"].get<double>();
            recorded.applied.emplace_back(entry["documentId"], entry["applied"]);
        }
        EXPECT_NEAR(applied + result["unapplied"].get<double>(), payload["amount"].get<double>(), kMoneySlack * 1e3)
            << result.dump();
        EXPECT_GE(result["unapplied"].get<double>(), 0);
        std::size_t order_entries = 0;
        for (const auto& entry : result["writes"])
            if (entry["table"] == table) {
                const auto& [id, amount] = recorded.applied.at(order_entries++);
                EXPECT_EQ(entry["row"]["id"], id);
                EXPECT_NEAR(entry["row"]["paid"].get<double>() - entry["before"]["paid"].get<double>(), amount,
                            kMoneySlack);
            }
        EXPECT_EQ(order_entries, recorded.applied.size());
        payments.push_back(std::move(recorded));
    };

    const auto reverse = [&](MoneyPayment& payment) {
        const auto stored = store->entity(payment.side->payments_table).by_id(payment.payment_id);
        const json payload = {{"action", "reverse"},
                              {"paymentId", payment.payment_id},
                              {"expectedVersion", stored->at("version")},
                              {"reason", "Entered twice"}};
        run([&](Store& s, const std::string& request) {
            return execute_payment_reverse(s, *payment.side, "u-owner", "dev-1", request, payload,
                                           command_context(request));
        });
        payment.reversed = true;
    };

    for (int step = 0; step < 30; ++step) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        if (kind < 4) {
            pay(true);
        } else if (kind < 6) {
            pay(false);
        } else if (kind < 8) {
            // Paid and taken back at once: every balance is as it was.
            const auto before = money_balances(*store);
            pay(kind == 6);
            reverse(payments.back());
            const auto after = money_balances(*store);
            for (const auto& [document, paid] : before) {
                EXPECT_NEAR(after.at(document), paid, kMoneySlack) << document << " seed " << seed;
                EXPECT_EQ(std::lround(after.at(document) * 100), std::lround(paid * 100)) << document;
            }
        } else {
            std::vector<MoneyPayment*> live;
            for (auto& payment : payments)
                if (!payment.reversed) live.push_back(&payment);
            if (!live.empty()) reverse(*money_pick(rng, live));
        }

        // Every document: never above its total, never below zero, and its
        // opening paid plus what its live payments applied.
        std::map<std::string, double> ledger = opening;
        for (const auto& payment : payments)
            if (!payment.reversed)
                for (const auto& [id, amount] : payment.applied)
                    ledger[std::string(payment.side->documents_table) + "/" + id] += amount;
        for (const char* table : {"sales_orders", "purchase_orders"})
            for (const auto& order : store->entity(table).all()) {
                const double paid = order["paid"].get<double>();
                const std::string key = std::string(table) + "/" + order["id"].get<std::string>();
                EXPECT_LE(paid, order["total"].get<double>() + kMoneySlack) << key << " seed " << seed;
                EXPECT_GE(paid, 0) << key;
                EXPECT_NEAR(paid, ledger.at(key), 1e-6) << key << " seed " << seed;
            }
        // A live invoice follows its order's paid amount.
        for (const auto& bill : store->entity("invoices").all()) {
            if (bill["status"] == "void") continue;
            EXPECT_NEAR(bill["paid"].get<double>(),
                        paid_of(*store, "sales_orders", bill["sales_order_id"].get<std::string>()), kMoneySlack)
                << bill.dump();
        }
    }

    // Another device with the same opening rows accepts the receipts in order
    // and ends with the same documents and payments.
    auto other = Store::open_memory(kCompany);
    money_seed_books(*other, seed);
    for (const auto& request : requests) accept(*other, *for_request(*store, request));
    for (const char* table : {"sales_orders", "invoices", "purchase_orders", "customer_payments", "supplier_payments"})
        EXPECT_EQ(other->entity(table).all(), store->entity(table).all()) << table << " seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PaymentsPropertyTest, ::testing::Range(1u, 41u));

}  // namespace
