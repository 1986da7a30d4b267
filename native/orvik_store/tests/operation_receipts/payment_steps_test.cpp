#include "operation_receipts/payment_steps.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "orvik_store/operation_receipts/row_reading.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using nlohmann::json;

json steps_po(double total, double paid, const std::string& status = "sent") {
    return {{"id", "po-1"}, {"supplier_id", "sup-1"}, {"status", status}, {"total", total}, {"paid", paid}};
}

TEST(PaymentStepsTest, ReturnCreditsCapWhatAPurchaseOrderOwes) {
    const struct {
        json order;
        double credit;
        double payable_total;
    } cases[] = {
        {steps_po(100, 40), 0, 100},         {steps_po(100, 40), 25, 75},      {steps_po(100, 30), 20, 80},
        {steps_po(100, 30), 150, 30},        {steps_po(30, 0, "draft"), 4, 0}, {steps_po(30, 5, "cancelled"), 4, 5},
        {steps_po(10.005, 0), 0.001, 10.01}, {steps_po(-5, 0), 3, 0},
    };
    for (const auto& c : cases) {
        const std::vector<json> orders{c.order};
        const auto documents = payable_purchase_orders(orders, {{"po-1", c.credit}});
        ASSERT_EQ(documents.size(), 1u);
        EXPECT_EQ(documents[0].party_id, "sup-1");
        EXPECT_EQ(documents[0].paid, c.order["paid"]);
        EXPECT_DOUBLE_EQ(documents[0].total.get<double>(), c.payable_total) << c.order.dump() << " " << c.credit;
    }
}

TEST(PaymentStepsTest, BalancesHoldOnlyForExactlyTheOpenOrdersWithinATolerance) {
    const std::vector<json> orders{
        {{"id", "a"}, {"customer_id", "c"}, {"status", "open"}, {"total", 50}, {"paid", 10.0000000001}},
        {{"id", "b"}, {"customer_id", "c"}, {"status", "draft"}, {"total", 5}, {"paid", 0}},
        {{"id", "full"}, {"customer_id", "c"}, {"status", "open"}, {"total", 5}, {"paid", 5}},
        {{"id", "x"}, {"customer_id", "c"}, {"status", "cancelled"}, {"total", 5}, {"paid", 0}},
        {{"id", "other"}, {"customer_id", "d"}, {"status", "open"}, {"total", 5}, {"paid", 0}},
    };
    const auto paid = paid_by_order(orders, "customer_id", "c");
    ASSERT_EQ(paid.size(), 2u);
    const struct {
        json expected;
        bool unchanged;
    } cases[] = {
        {{{"a", 10}, {"b", 0}}, true},
        {{{"a", 10.00001}, {"b", 0}}, false},
        {{{"a", 10}}, false},
        {{{"a", 10}, {"b", 0}, {"full", 5}}, false},
        {{{"a", 10}, {"b", "0"}}, false},
        {{{"a", 10}, {"z", 0}}, false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(balances_unchanged({{"expectedPaid", c.expected}}, paid), c.unchanged) << c.expected.dump();
    EXPECT_TRUE(balances_unchanged(json::object(), {}));
    EXPECT_TRUE(balances_unchanged({{"expectedPaid", "no"}}, {}));
}

TEST(PaymentStepsTest, DatesInvoicesAndOrdersOfAParty) {
    // Three hours east of UTC, put back afterwards.
    const std::string previous = std::getenv("TZ") ? std::getenv("TZ") : "";
    setenv("TZ", "EAT-3", 1);
    tzset();
    struct Restore {
        std::string zone;
        ~Restore() {
            zone.empty() ? unsetenv("TZ") : setenv("TZ", zone.c_str(), 1);
            tzset();
        }
    } restore{previous};
    const std::string now = "2026-03-01T22:30:00+00:00";
    EXPECT_EQ(payment_date({{"date", "2024-02-29"}}, now), "2024-02-29");
    for (const json& date : {json("2026-02-30"), json("soon"), json(20260101), json(nullptr)})
        EXPECT_EQ(payment_date({{"date", date}}, now), "2026-03-02") << date.dump();

    const std::vector<json> invoices{
        {{"id", "i-0"}, {"sales_order_id", "so-1"}, {"status", "void"}, {"deleted_at", nullptr}},
        {{"id", "i-1"}, {"sales_order_id", "so-1"}, {"status", "open"}, {"deleted_at", "2026-01-01"}},
        {{"id", "i-2"}, {"sales_order_id", "so-1"}, {"status", "draft"}, {"deleted_at", nullptr}},
        {{"id", "i-3"}, {"sales_order_id", "so-1"}, {"status", "open"}, {"deleted_at", nullptr}},
    };
    ASSERT_NE(live_invoice_of_order(invoices, "so-1"), nullptr);
    EXPECT_EQ(live_invoice_of_order(invoices, "so-1")->at("id"), "i-2");
    EXPECT_EQ(live_invoices_by_order(invoices).at("so-1")->at("id"), "i-2");
    EXPECT_EQ(live_invoice_of_order(invoices, "so-2"), nullptr);

    const std::vector<json> orders{{{"id", "so-1"}, {"customer_id", "c"}}, {{"customer_id", "d"}}};
    EXPECT_TRUE(order_of_party(orders, "so-1", "customer_id", "c"));
    EXPECT_FALSE(order_of_party(orders, "so-1", "customer_id", "d"));
    EXPECT_TRUE(order_of_party(orders, "", "customer_id", "d"));
}

}  // namespace
