#include <gtest/gtest.h>

#include <QVariant>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/fulfilment.hpp"
#include "orvik_bridge/api/domain/purchasing.hpp"
#include "orvik_domain/purchasing/purchase_order_facts.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
using namespace orvik_domain::purchasing;
using V = core::DomainJsValue;

TEST(PurchaseOrderFacts, ReceivingStateAnswersAsTheCore) {
    struct Case {
        const char* name;
        std::vector<PurchaseOrderLineProgress> lines;
        std::vector<PurchaseOrderMovement> movements;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"all received", {{"p-1", 10, 10}}, {}, "received"},
        {"part received", {{"p-1", 10, 4}}, {}, "partial"},
        {"returned whatever the quantities",
         {{"p-1", 10, 0}},
         {{"po-other", "purchase_unstock"}, {"po-1", "purchase_unstock"}},
         "returned"},
        {"return of another order", {{"p-1", 10, 0}}, {{"po-other", "purchase_unstock"}}, "unreceived"},
        {"no lines", {}, {}, "unreceived"},
        {"receipt movement is no return", {{"p-1", 2, 2}}, {{"po-1", "purchase"}}, "received"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(purchaseOrderFulfillmentStatus(c.lines, c.movements, "po-1"), c.expected);
        std::vector<core::DomainPurchaseOrderLineProgress> lines;
        for (const auto& l : c.lines) lines.push_back({l.productId, l.ordered, l.received});
        std::vector<core::DomainPurchaseOrderMovement> movements;
        for (const auto& m : c.movements) movements.push_back({m.relatedDocumentId, m.type});
        EXPECT_EQ(purchaseOrderFulfillmentStatus(c.lines, c.movements, "po-1"),
                  core::domain_purchase_order_fulfillment_status("po-1", lines, movements));
    }
}

TEST(PurchaseOrderFacts, ReceivingAndPaymentDecisions) {
    struct ReceiveCase {
        const char* status;
        std::vector<PurchaseOrderLineProgress> lines;
        bool expected;
    };
    const std::vector<PurchaseOrderLineProgress> shortLine = {{"p-1", 10, 10}, {"p-2", 5, 2}};
    const std::vector<PurchaseOrderLineProgress> complete = {{"p-1", 10, 10}};
    for (const ReceiveCase& c : std::vector<ReceiveCase>{{"received", shortLine, false},
                                                         {"cancelled", shortLine, false},
                                                         {"sent", complete, false},
                                                         {"draft", shortLine, true},
                                                         {"sent", {}, false}}) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(canReceivePurchaseOrder(c.lines, c.status), c.expected);
    }
    struct PaymentCase {
        PurchaseOrderHeader header;
        double balance;
        bool canMark;
    };
    for (const PaymentCase& c : std::vector<PaymentCase>{{{"sent", 100, 120}, 0, false},
                                                         {{"cancelled", 100, 0}, 0, false},
                                                         {{"received", 100, 40}, 60, true},
                                                         {{"draft", 100, 0}, 100, true}}) {
        SCOPED_TRACE(c.header.status);
        EXPECT_EQ(purchaseOrderPaymentBalance(c.header), c.balance);
        EXPECT_EQ(purchaseOrderPaymentBalance(c.header),
                  core::domain_purchase_order_payment_balance({c.header.status, c.header.total, c.header.paid}));
        EXPECT_EQ(canMarkPurchaseOrderPayment(c.header), c.canMark);
    }
}

TEST(PurchaseOrderFacts, DiscountedLineTotalsAnswerAsTheCore) {
    struct Case {
        const char* name;
        std::optional<std::string> type;
        double gross;
        QVariant value;
        V coreValue;
        double expected;
    };
    const double gross = 3 * 19.99;
    const std::vector<Case> cases = {
        {"ten percent", "percent", gross, 10, V::of_number(10), 53.97},
        {"amount above gross", "amount", gross, 100, V::of_number(100), 0},
        {"percent above 100", "percent", gross, 150, V::of_number(150), 0},
        {"typed text", "amount", gross, QStringLiteral("5"), V::of_text("5"), 54.97},
        {"unknown type", "bogus", gross, 10, V::of_number(10), 59.97},
        {"no type", std::nullopt, gross, 10, V::of_number(10), 59.97},
        {"negative gross", "amount", -5, 1, V::of_number(1), 0},
        {"boolean value counts nothing", "amount", gross, true, V{}, 59.97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(calculateDiscountedLineTotal(c.type, c.gross, c.value), c.expected);
        EXPECT_EQ(calculateDiscountedLineTotal(c.type, c.gross, c.value),
                  core::domain_calculate_discounted_line_total(V::of_number(c.gross), c.type, c.coreValue));
    }
}

TEST(PurchaseOrderFacts, LandedCostLinesAreUndiscounted) {
    const core::DomainPurchaseCostLine line = toLandedCostLine({"l-1", 4, 12.5});
    EXPECT_EQ(line, (core::DomainPurchaseCostLine{"l-1", V::of_number(4), V::of_number(12.5), std::nullopt, V{}}));
    const std::vector<core::DomainPurchaseCostLine> lines = {line, toLandedCostLine({"l-2", 1, 50})};
    // Freight of 10 over 100 of goods: the first line carries half, 2.5 per unit.
    EXPECT_DOUBLE_EQ(core::domain_purchase_line_landed_unit_cost(lines, line, V::of_number(10), V::of_number(0)),
                     13.75);
}

}  // namespace
