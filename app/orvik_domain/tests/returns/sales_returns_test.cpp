#include <gtest/gtest.h>

#include <QVariant>
#include <QVariantList>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/returns.hpp"
#include "orvik_domain/returns/sales_returns.hpp"
#include "orvik_native/entities/entities.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
using namespace orvik_domain::returns;
using orvik_native::entities::StockMovementEntity;
using V = core::DomainJsValue;
using nlohmann::json;

struct ReturnsFixture {
    const char* name;
    ReturnSalesOrder order;
    std::string status;
    std::vector<ReturnOrderLine> lines;
    std::vector<ReturnStockMovement> movements;
};

std::vector<ReturnsFixture> returnsFixtures() {
    const ReturnSalesOrder order{"so-1", 120};
    return {
        {"sold and partly returned",
         order,
         "fulfilled",
         {{"l-1", "p-1", 4, 1, true}, {"l-2", "p-2", 2, 1, true}},
         {{"", "p-1", -4, "so-1", "sale", std::nullopt},
          {"", "p-2", -2, "so-1", "sale", std::nullopt},
          {"", "p-1", 1, "so-1", "sales_return", "l-1"},
          {"Discarded on return of RET-1", "p-1", -1, "so-1", "adjustment", std::nullopt}}},
        {"till sale without sale movements", order, "complete", {{"l-1", "p-1", 3, 1, true}}, {}},
        {"return undone",
         order,
         "fulfilled",
         {{"l-1", "p-1", 5, 1, true}},
         {{"", "p-1", -5, "so-1", "sale", std::nullopt},
          {"", "p-1", 3, "so-1", "sales_return", std::nullopt},
          {"Reversed return of RET-2", "p-1", -3, "so-1", "adjustment", std::nullopt}}},
        {"dozens and singles",
         order,
         "fulfilled",
         {{"l-dz", "p-1", 2, 12, true}, {"l-pc", "p-1", 5, 1, true}},
         {{"", "p-1", -29, "so-1", "sale", std::nullopt}, {"", "p-1", 14, "so-1", "sales_return", std::nullopt}}},
    };
}

core::DomainReturnSalesOrder coreReturnOrder(const ReturnSalesOrder& o) { return {o.id, V::of_number(o.total)}; }

std::vector<core::DomainReturnOrderLine> coreReturnLines(const std::vector<ReturnOrderLine>& lines) {
    std::vector<core::DomainReturnOrderLine> out;
    for (const auto& l : lines) out.push_back({l.id, l.productId, l.quantity, l.unitFactor, l.stocked});
    return out;
}

std::vector<core::DomainReturnStockMovement> coreReturnMovements(const std::vector<ReturnStockMovement>& movements) {
    std::vector<core::DomainReturnStockMovement> out;
    for (const auto& m : movements)
        out.push_back({m.note.value_or(""), m.productId, V::of_number(m.qty), m.relatedDocumentId, m.type,
                       m.relatedDocumentLineId});
    return out;
}

QuantityMap returnsMapOf(const std::vector<core::DomainReturnQuantityEntry>& entries) {
    QuantityMap out;
    for (const auto& e : entries) out.emplace_back(e.product_id, e.quantity);
    return out;
}

QuantityMap returnsMapOf(const std::vector<core::DomainReturnLineEntry>& entries) {
    QuantityMap out;
    for (const auto& e : entries) out.emplace_back(e.line_id, e.quantity);
    return out;
}

TEST(SalesReturns, QuantitiesAnswerAsTheCore) {
    for (const ReturnsFixture& f : returnsFixtures()) {
        SCOPED_TRACE(f.name);
        const auto order = coreReturnOrder(f.order);
        const auto lines = coreReturnLines(f.lines);
        const auto movements = coreReturnMovements(f.movements);
        EXPECT_EQ(returnableByProduct(f.lines, f.order, f.status, f.movements),
                  returnsMapOf(core::domain_returnable_by_product(order, f.status, lines, movements)));
        EXPECT_EQ(returnableByLine(f.lines, f.order, f.status, f.movements),
                  returnsMapOf(core::domain_returnable_by_line(order, f.status, lines, movements)));
        EXPECT_EQ(lineRoom(f.lines, f.order, f.status, f.movements),
                  returnsMapOf(core::domain_line_room(order, f.status, lines, movements)));
        EXPECT_EQ(returnedByOrderLine(f.lines, f.order, f.movements),
                  returnsMapOf(core::domain_returned_base_by_line(order, lines, movements)));
    }
}

TEST(SalesReturns, QuantitiesFollowTheReturnRules) {
    const auto fixtures = returnsFixtures();
    struct Case {
        std::size_t fixture;
        QuantityMap byProduct;
        QuantityMap returnedByLine;
    };
    const std::vector<Case> cases = {
        {0, {{"p-1", 3}, {"p-2", 2}}, {{"l-1", 1}, {"l-2", 0}}},
        {1, {{"p-1", 3}}, {{"l-1", 0}}},
        {2, {{"p-1", 5}}, {{"l-1", 0}}},
        // 14 back without a line: a whole dozen on the factor-12 line first.
        {3, {{"p-1", 15}}, {{"l-dz", 12}, {"l-pc", 2}}},
    };
    for (const Case& c : cases) {
        const ReturnsFixture& f = fixtures[c.fixture];
        SCOPED_TRACE(f.name);
        EXPECT_EQ(returnableByProduct(f.lines, f.order, f.status, f.movements), c.byProduct);
        EXPECT_EQ(returnedByOrderLine(f.lines, f.order, f.movements), c.returnedByLine);
    }
}

TEST(SalesReturns, PlanCutsRequestsToTheRoomLeft) {
    struct Case {
        const char* name;
        QuantityMap room;
        std::vector<ReturnRequestLine> requests;
        std::vector<ReturnPlanLine> expected;
    };
    const QuantityMap returnable = {{"p-1", 3}, {"p-2", 10}};
    const std::vector<Case> cases = {
        {"five against three", {}, {{"restock", "p-1", 5, std::nullopt}}, {{"restock", "p-1", 3, std::nullopt}}},
        {"two and two against three",
         {},
         {{"restock", "p-1", 2, std::nullopt}, {"discard", "p-1", 2, std::nullopt}},
         {{"restock", "p-1", 2, std::nullopt}, {"discard", "p-1", 1, std::nullopt}}},
        {"typed text",
         {},
         {{"restock", "p-2", QStringLiteral("2"), std::nullopt}},
         {{"restock", "p-2", 2, std::nullopt}}},
        {"boolean and absent dropped",
         {},
         {{"restock", "p-2", true, std::nullopt}, {"restock", "p-2", QVariant(), std::nullopt}},
         {}},
        {"line room shared",
         {{"l-9", 4}},
         {{"restock", "p-2", 3, "l-9"}, {"restock", "p-2", 3, "l-9"}, {"restock", "p-2", 3, std::nullopt}},
         {{"restock", "p-2", 3, "l-9"}, {"restock", "p-2", 1, "l-9"}, {"restock", "p-2", 3, std::nullopt}}},
        {"no room map, no line limit", {}, {{"restock", "p-2", 6, "l-9"}}, {{"restock", "p-2", 6, "l-9"}}},
        {"unknown product", {}, {{"restock", "p-x", 1, std::nullopt}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ReturnPlanLine> plan = planReturn(c.room, c.requests, returnable);
        EXPECT_EQ(plan, c.expected);
        std::vector<core::DomainReturnRequestLine> requests;
        for (const auto& r : c.requests) {
            V quantity;
            if (r.quantity.typeId() == QMetaType::Int) quantity = V::of_number(r.quantity.toInt());
            if (r.quantity.typeId() == QMetaType::QString) quantity = V::of_text(r.quantity.toString().toStdString());
            requests.push_back({r.disposition, r.productId, quantity, r.lineId});
        }
        std::map<std::string, double> room(c.room.begin(), c.room.end());
        std::vector<ReturnPlanLine> direct;
        for (const auto& l : core::domain_plan_return(requests, {{"p-1", 3}, {"p-2", 10}}, room))
            direct.push_back({l.disposition, l.product_id, l.quantity, l.line_id});
        EXPECT_EQ(plan, direct);
    }
    EXPECT_EQ((ReturnPlanLine{"restock", "p-1", 2, "l-1"}).toJson(),
              (json{{"disposition", "restock"}, {"productId", "p-1"}, {"quantity", 2.0}}));
}

TEST(SalesReturns, RefundAllowance) {
    struct Case {
        const char* name;
        double total;
        std::vector<ReturnCustomerPayment> payments;
        double refunded;
        double refundable;
    };
    const std::vector<Case> cases = {
        {"no refunds", 120, {{120, "so-1"}}, 0, 120},
        {"one refund", 120, {{120, "so-1"}, {-20, "so-1"}, {-50, "so-2"}, {-5, std::nullopt}}, 20, 100},
        {"refunds above total", 10, {{-30, "so-1"}}, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReturnSalesOrder order{"so-1", c.total};
        std::vector<core::DomainReturnCustomerPayment> payments;
        for (const auto& p : c.payments) payments.push_back({V::of_number(p.amount), p.salesOrderId});
        EXPECT_EQ(refundedAmountForOrder(order, c.payments), c.refunded);
        EXPECT_EQ(maxRefundableAmount(c.payments, order), c.refundable);
        EXPECT_EQ(refundedAmountForOrder(order, c.payments),
                  core::domain_refunded_amount_for_order(coreReturnOrder(order), payments));
        EXPECT_EQ(maxRefundableAmount(c.payments, order),
                  core::domain_max_refundable_amount(payments, coreReturnOrder(order)));
    }
}

StockMovementEntity returnMovement(const char* id, const char* product, double qty, const char* type,
                                   const char* locationId, const char* createdAt,
                                   std::optional<std::string> order = "so-1") {
    return StockMovementEntity({.id = id,
                                .companyId = "co-1",
                                .createdAt = createdAt,
                                .updatedAt = createdAt,
                                .version = 1,
                                .number = id,
                                .date = "2026-03-01",
                                .productId = product,
                                .product = product,
                                .type = type,
                                .qty = qty,
                                .locationId = locationId,
                                .location = std::string("Shelf ") + locationId,
                                .relatedDocumentId = std::move(order),
                                .unitCost = 1,
                                .note = ""});
}

TEST(SalesReturns, ReturnLocationsNewestSaleFirst) {
    const std::vector<StockMovementEntity> movements = {
        returnMovement("m1", "p-1", -6, "sale", "A", "2026-03-01T08:00:00Z"),
        returnMovement("m2", "p-1", -6, "sale", "B", "2026-03-02T08:00:00Z"),
        returnMovement("m3", "p-2", -1, "sale", "C", "2026-03-03T08:00:00Z"),
        returnMovement("m4", "p-1", -50, "sale", "Z", "2026-03-04T08:00:00Z", "so-other"),
    };
    struct Case {
        const char* name;
        std::string product;
        double quantity;
        std::vector<ReturnPortion> expected;
    };
    const std::vector<Case> cases = {
        {"ten", "p-1", 10, {{"B", "Shelf B", 6}, {"A", "Shelf A", 4}}},
        {"fifteen", "p-1", 15, {{"B", "Shelf B", 9}, {"A", "Shelf A", 6}}},
        {"never sold here", "p-3", 2, {{"C", "Shelf C", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto portions = allocateReturn(movements, "so-1", c.product, c.quantity);
        EXPECT_EQ(portions, c.expected);
        json list = json::array();
        for (const auto& m : movements)
            if (m.relatedDocumentId() == "so-1")
                list.push_back({{"id", m.id()},
                                {"productId", m.productId()},
                                {"type", m.type()},
                                {"qty", m.qty()},
                                {"locationId", m.locationId()},
                                {"location", m.location()},
                                {"relatedDocumentId", *m.relatedDocumentId()},
                                {"createdAt", m.createdAt()},
                                {"deletedAt", nullptr}});
        std::vector<ReturnPortion> direct;
        for (const auto& p : json::parse(core::domain_allocate_return(list.dump(), "so-1", c.product, c.quantity)))
            direct.push_back({p["locationId"], p["location"], p["quantity"]});
        EXPECT_EQ(portions, direct);
    }
    EXPECT_TRUE(allocateReturn({}, "so-1", "p-1", 3).empty());
}

}  // namespace
