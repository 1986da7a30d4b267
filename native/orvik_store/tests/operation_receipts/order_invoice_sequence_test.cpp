// Random sequences of cancels, discounts, invoices and invoice voids: every
// refusal changes nothing, every repeat answers the first result, the order
// and invoice balances stay consistent after each step, and a second device
// that admits the receipts in order ends with the same rows.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "operation_receipts/order_ops_fixture.hpp"
#include "orvik_store/operation_receipts/invoices.hpp"
#include "orvik_store/operation_receipts/order_changes.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/store/store.hpp"
#include "support/operation_support.hpp"
#include "support/store_rows.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

constexpr int kSequenceOrders = 3;
const char* const kSequenceTables[] = {"sales_orders", "sales_order_lines", "invoices",
                                       "backoffice_operation_receipts"};

// Orders so-0..so-2 with two lines each, priced so that every total is the
// rounded sum the discount recomputes.
void seed_sequence_store(Store& store) {
    seed_order_ops_users(store);
    for (int o = 0; o < kSequenceOrders; ++o) {
        const std::string order_id = "so-" + std::to_string(o);
        double lines_sum = 0;
        for (int l = 0; l < 2; ++l) {
            json line = order_line(order_id + "-l" + std::to_string(l), order_id, l + 1);
            const double quantity = 1 + o + l, price = 2.35 * (o + 1) + l;
            line.update({{"quantity", quantity}, {"unit_price", price}, {"line_total", round_money(quantity * price)}});
            lines_sum += line["line_total"].get<double>();
            store.entity("sales_order_lines").save(line);
        }
        json order = open_sales_order(order_id, 1);
        const double subtotal = round_money(lines_sum), tax = 1.5 * o, freight = o == 1 ? 3.0 : 0.0;
        order.update({{"subtotal", subtotal},
                      {"tax", tax},
                      {"freight", freight},
                      {"total", round_money(subtotal + tax + freight)}});
        store.entity("sales_orders").save(order);
    }
}

json sequence_snapshot(Store& store) {
    json tables = json::object();
    for (const char* table : kSequenceTables) {
        auto query = store.connection().prepare(std::string("SELECT id FROM \"") + table + "\" ORDER BY id");
        json rows = json::array();
        while (query.step()) rows.push_back(stored_row(store, table, query.column_text(0)));
        tables[table] = rows;
    }
    return tables;
}

void expect_balances_consistent(Store& store, const std::string& label) {
    const auto invoices = store.entity("invoices").all();
    const auto lines = store.entity("sales_order_lines").all();
    for (const auto& order : store.entity("sales_orders").all()) {
        const std::string id = order["id"];
        std::vector<json> open;
        for (const auto& invoice : invoices)
            if (invoice["sales_order_id"] == id && invoice["status"] != "void") open.push_back(invoice);
        ASSERT_LE(open.size(), 1u) << label << " " << id;
        const double invoiced = order["invoiced"];
        EXPECT_EQ(invoiced, open.empty() ? 0.0 : open[0]["total"].get<double>()) << label << " " << id;
        if (order["status"] == "cancelled") {
            EXPECT_EQ(invoiced, 0.0) << label << " " << id;
        }
        double lines_sum = 0;
        for (const auto& line : lines) {
            if (line["sales_order_id"] != id) continue;
            const double total = line["line_total"];
            EXPECT_GE(total, 0) << label << " " << line["id"];
            EXPECT_LE(total, line["quantity"].get<double>() * line["unit_price"].get<double>() + 1e-9)
                << label << " " << line["id"];
            lines_sum += total;
        }
        EXPECT_EQ(order["subtotal"].get<double>(), round_money(lines_sum)) << label << " " << id;
        EXPECT_EQ(order["total"].get<double>(),
                  round_money(order["subtotal"].get<double>() + number_of(order, "tax") + number_of(order, "freight")))
            << label << " " << id;
    }
}

struct SequenceStep {
    std::function<json(Store&, const std::string&, const json&)> run;  // request id, payload
    json payload;
};

SequenceStep random_step(Store& store, std::mt19937& random) {
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto version_seen = [&](const json& row) {
        // One in five senders saw an older version.
        const auto stored = version(row);
        return pick(5) == 0 ? json(stored - 1) : json(stored);
    };
    const std::string order_id = "so-" + std::to_string(pick(kSequenceOrders));
    const json order = stored_row(store, "sales_orders", order_id);
    switch (pick(4)) {
        case 0:
            return {[](Store& s, const std::string& r, const json& p) {
                        return execute_sale_cancel(s, "u-owner", "dev-hub", r, p, command_context(r));
                    },
                    {{"salesOrderId", order_id}, {"expectedVersion", version_seen(order)}}};
        case 1: {
            json lines = json::array();
            const char* types[] = {"amount", "percent", "percent", "free"};
            for (int n = 1 + pick(2); n > 0; --n)
                lines.push_back(
                    {{"lineId", "so-" + std::to_string(pick(kSequenceOrders)) + "-l" + std::to_string(pick(2))},
                     {"discountType", types[pick(4)]},
                     {"discountValue", pick(12001) / 100.0 - 5}});
            if (pick(3) > 0)  // mostly lines of this order
                for (auto& line : lines) line["lineId"] = order_id + "-l" + std::to_string(pick(2));
            return {[](Store& s, const std::string& r, const json& p) {
                        return execute_sale_discount(s, "u-owner", "dev-hub", r, p, command_context(r));
                    },
                    {{"salesOrderId", order_id}, {"expectedVersion", version_seen(order)}, {"lines", lines}}};
        }
        case 2:
            return {[](Store& s, const std::string& r, const json& p) {
                        return execute_invoice_issue(s, "u-owner", "dev-hub", r, p, command_context(r));
                    },
                    {{"salesOrderId", order_id}, {"expectedVersion", version_seen(order)}}};
        default: {
            const auto invoices = store.entity("invoices").all();
            const json invoice = invoices.empty() ? json{{"id", "inv-none"}, {"version", 1}}
                                                  : invoices[pick(static_cast<int>(invoices.size()))];
            return {[](Store& s, const std::string& r, const json& p) {
                        return execute_invoice_void(s, "u-owner", "dev-hub", r, p, command_context(r));
                    },
                    {{"invoiceId", invoice["id"]}, {"expectedVersion", version_seen(invoice)}}};
        }
    }
}

TEST(OrderInvoiceSequenceTest, RandomSequencesKeepBalancesAndReplayAlikeOnAnotherDevice) {
    std::map<std::string, int> executed_by_action;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        auto store = Store::open_memory(kCompany);
        seed_sequence_store(*store);
        std::vector<std::string> executed;
        for (int step = 0; step < 40; ++step) {
            const std::string request = "req-" + std::to_string(seed) + "-" + std::to_string(step);
            const std::string label = request;
            const SequenceStep next = random_step(*store, random);
            const json before = sequence_snapshot(*store);
            json result;
            const std::string refusal = refusal_of(
                [&] { result = dispatch(*store, [&](Store& s) { return next.run(s, request, next.payload); }); });
            if (refusal != "(none)") {
                ASSERT_EQ(refusal.find("fault: "), std::string::npos) << label << " " << refusal;
                EXPECT_EQ(sequence_snapshot(*store), before) << label << " " << refusal;
                continue;
            }
            executed.push_back(request);
            ++executed_by_action[result["action"].get<std::string>()];
            const json after = sequence_snapshot(*store);
            // The same request again, whatever it carries, answers the first result.
            EXPECT_EQ(dispatch(*store, [&](Store& s) { return next.run(s, request, json::object()); }), result)
                << label;
            EXPECT_EQ(sequence_snapshot(*store), after) << label;
            expect_balances_consistent(*store, label);
        }
        ASSERT_FALSE(executed.empty()) << seed;

        auto replica = Store::open_memory(kCompany);
        seed_sequence_store(*replica);
        for (const auto& request : executed) accept(*replica, *for_request(*store, request));
        EXPECT_EQ(sequence_snapshot(*replica), sequence_snapshot(*store)) << "seed " << seed;
    }
    // The sequences reach every operation's writing path, not only refusals.
    for (const char* action : {"sale.cancel", "sale.discount", "invoice.issue", "invoice.correct"})
        EXPECT_GE(executed_by_action[action], 3) << action;
}

}  // namespace
