#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/fulfilment.hpp"
#include "orvik_domain/fulfilment/sales_order_fulfilment.hpp"
#include "orvik_domain/inventory/quantity_map.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
using namespace orvik_domain::fulfilment;
using orvik_domain::inventory::onHandKey;
using V = core::DomainJsValue;

const std::vector<FulfillmentLocation> kFulfilmentLocations = {{"loc-main", "Main"}, {"loc-back", "Back"}};
const std::vector<FulfillmentProduct> kFulfilmentProducts = {{"p-1", "Soap", "SOAP", "stocked"},
                                                             {"p-2", "Rice", "RICE", "stocked"},
                                                             {"p-svc", "Delivery", "DLV", "service"},
                                                             {"p-ns", "Gift wrap", "GW", "non_stocked"}};

FulfillmentSalesOrder fulfilmentOrder() {
    return {"so-1",
            {{"l-1", "p-1", 6, std::nullopt, std::nullopt},
             {"l-2", "p-2", 4, "RICE-5KG", "loc-back"},
             {"l-3", "p-1", 4, std::nullopt, ""},
             {"l-4", "p-svc", 1, std::nullopt, std::nullopt}},
            "open"};
}

std::vector<FulfillmentStockMovement> fulfilmentMovements() {
    return {{"loc-back", "p-1", 20, "purchase", std::nullopt, ""},
            {"loc-main", "p-1", 3, "purchase", std::nullopt, ""},
            {"loc-back", "p-1", -2, "sale", "so-1", ""},
            {"loc-back", "p-1", -5, "sale", "so-1", "Reversed return of RET-1"},
            {"loc-back", "p-2", 9, "purchase", std::nullopt, ""},
            {"loc-back", "p-2", -6, "sale", "so-1", ""}};
}

// The same inputs written straight as the core's records.
core::DomainFulfillmentSalesOrder fulfilmentCoreOrder() {
    return {"so-1",
            {{"l-1", "p-1", V::of_number(6), std::nullopt, std::nullopt},
             {"l-2", "p-2", V::of_number(4), "RICE-5KG", "loc-back"},
             {"l-3", "p-1", V::of_number(4), std::nullopt, std::nullopt},
             {"l-4", "p-svc", V::of_number(1), std::nullopt, std::nullopt}},
            "open"};
}

std::vector<core::DomainFulfillmentStockMovement> fulfilmentCoreMovements() {
    std::vector<core::DomainFulfillmentStockMovement> out;
    for (const auto& m : fulfilmentMovements())
        out.push_back({m.locationId, m.productId, V::of_number(m.qty), m.type, m.relatedDocumentId, m.note});
    return out;
}

std::vector<core::DomainFulfillmentProduct> fulfilmentCoreProducts() {
    std::vector<core::DomainFulfillmentProduct> out;
    for (const auto& p : kFulfilmentProducts) out.push_back({p.id, p.name, p.sku, p.type});
    return out;
}

FulfillmentRow fulfilmentRowOf(const core::DomainFulfillmentRow& r) {
    return {r.available,    r.fulfilled, r.location_id, r.location_name, r.ordered, r.product_id,
            r.product_name, r.remaining, r.sku};
}

TEST(SalesOrderFulfilment, RowsAndStateAnswerAsTheCore) {
    struct Case {
        const char* name;
        std::optional<std::string> defaultLocation;
        std::vector<FulfillmentRow> expected;
    };
    const std::vector<Case> cases = {
        {"line source shared by the product",
         std::nullopt,
         {{13, 2, "loc-back", "Back", 10, "p-1", "Soap", 8, "SOAP"},
          {3, 6, "loc-back", "Back", 4, "p-2", "Rice", 0, "RICE-5KG"}}},
        {"default location ignored when a line names one",
         "loc-main",
         {{13, 2, "loc-back", "Back", 10, "p-1", "Soap", 8, "SOAP"},
          {3, 6, "loc-back", "Back", 4, "p-2", "Rice", 0, "RICE-5KG"}}},
    };
    std::vector<core::DomainFulfillmentLocation> locations;
    for (const auto& l : kFulfilmentLocations) locations.push_back({l.id, l.name});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<FulfillmentRow> rows = buildFulfillmentRows(
            kFulfilmentLocations, fulfilmentOrder(), kFulfilmentProducts, {c.defaultLocation}, fulfilmentMovements());
        EXPECT_EQ(rows, c.expected);
        std::vector<FulfillmentRow> direct;
        for (const auto& r :
             core::domain_build_fulfillment_rows(locations, fulfilmentCoreOrder(), fulfilmentCoreProducts(),
                                                 c.defaultLocation, fulfilmentCoreMovements()))
            direct.push_back(fulfilmentRowOf(r));
        EXPECT_EQ(rows, direct);
    }
    EXPECT_EQ(salesOrderFulfillmentState(fulfilmentOrder(), kFulfilmentProducts, fulfilmentMovements()), "partial");
    EXPECT_EQ(salesOrderFulfillmentState(fulfilmentOrder(), kFulfilmentProducts, fulfilmentMovements()),
              core::domain_sales_order_fulfillment_state(fulfilmentCoreOrder(), fulfilmentCoreProducts(),
                                                         fulfilmentCoreMovements()));
}

TEST(SalesOrderFulfilment, LocationFallsBackToSettingsThenFirst) {
    const FulfillmentSalesOrder order{"so-2", {{"l-1", "p-1", 2, std::nullopt, std::nullopt}}, "open"};
    struct Case {
        std::optional<std::string> defaultLocation;
        const char* expectedLocation;
    };
    for (const Case& c :
         std::vector<Case>{{"loc-back", "loc-back"}, {"loc-gone", "loc-main"}, {std::nullopt, "loc-main"}}) {
        SCOPED_TRACE(c.expectedLocation);
        const auto rows =
            buildFulfillmentRows(kFulfilmentLocations, order, kFulfilmentProducts, {c.defaultLocation}, {});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].locationId, c.expectedLocation);
    }
    EXPECT_TRUE(buildFulfillmentRows({}, order, kFulfilmentProducts, {}, {}).empty());
}

TEST(SalesOrderFulfilment, StateOfOrdersWithoutStockedLines) {
    struct Case {
        const char* status;
        std::vector<FulfillmentStockMovement> movements;
        const char* expected;
    };
    const FulfillmentSalesOrder servicesOnly{
        "so-3",
        {{"l-1", "p-svc", 1, std::nullopt, std::nullopt}, {"l-2", "p-ns", 2, std::nullopt, std::nullopt}},
        "open"};
    EXPECT_TRUE(buildFulfillmentRows(kFulfilmentLocations, servicesOnly, kFulfilmentProducts, {}, {}).empty());
    for (const Case& c : std::vector<Case>{{"open", {}, "unfulfilled"}, {"fulfilled", {}, "fulfilled"}}) {
        FulfillmentSalesOrder order = servicesOnly;
        order.status = c.status;
        EXPECT_EQ(salesOrderFulfillmentState(order, kFulfilmentProducts, c.movements), c.expected);
    }
    const FulfillmentSalesOrder soap{"so-4", {{"l-1", "p-1", 3, std::nullopt, std::nullopt}}, "open"};
    const std::vector<FulfillmentStockMovement> overPicked = {{"loc-main", "p-1", -5, "sale", "so-4", ""}};
    EXPECT_EQ(salesOrderFulfillmentState(soap, kFulfilmentProducts, overPicked), "fulfilled");
    EXPECT_EQ(buildFulfillmentRows(kFulfilmentLocations, soap, kFulfilmentProducts, {}, overPicked).at(0).remaining, 0);
}

TEST(SalesOrderFulfilment, PickPlanAnswersAsTheCore) {
    const FulfillmentRow row{4, 0, "loc-main", "Main", 6, "p-1", "Soap", 6, "SOAP"};
    struct Case {
        const char* name;
        bool allowNegative;
        FulfillmentRequest request;
        std::vector<FulfillmentPlanLine> expected;
    };
    const std::vector<Case> cases = {
        {"capped by stock",
         false,
         {10, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         {{"loc-main", "Main", "p-1", 4, std::nullopt}}},
        {"negative stock allowed",
         true,
         {10, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         {{"loc-main", "Main", "p-1", 6, std::nullopt}}},
        {"bin uses recorded availability",
         false,
         {10, 2.0, "loc-main", "Main", "bin-1"},
         {{"loc-main", "Main", "p-1", 2, "bin-1"}}},
        {"elsewhere without a record", false, {10, std::nullopt, "loc-back", "Back", std::nullopt}, {}},
        {"elsewhere with the flag",
         true,
         {10, std::nullopt, "loc-back", "Back", std::nullopt},
         {{"loc-back", "Back", "p-1", 6, std::nullopt}}},
        {"negative request", false, {-3, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, FulfillmentRequest> requests{
            {"p-1", c.request}, {"p-other", {5, std::nullopt, std::nullopt, std::nullopt, std::nullopt}}};
        const auto plan = planFulfillment(c.allowNegative, requests, {row});
        EXPECT_EQ(plan, c.expected);
        std::vector<core::DomainFulfillmentRequestEntry> entries = {
            {"p-1", c.request.quantity, c.request.available, c.request.locationId, c.request.locationName,
             c.request.sublocationId},
            {"p-other", 5, std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
        const core::DomainFulfillmentRow coreRow{4, 0, "loc-main", "Main", 6, "p-1", "Soap", 6, "SOAP"};
        std::vector<FulfillmentPlanLine> direct;
        for (const auto& l : core::domain_plan_fulfillment(c.allowNegative, entries, {coreRow}))
            direct.push_back({l.location_id, l.location_name, l.product_id, l.quantity, l.sublocation_id});
        EXPECT_EQ(plan, direct);
    }
}

TEST(Backorders, RowsAndStateAnswerAsTheCore) {
    const orvik_domain::inventory::QuantityMap onHand = {
        {onHandKey("p-1", "loc-main"), 5}, {onHandKey("p-1", "loc-back"), 3}, {onHandKey("p-2", "loc-main"), 1}};
    struct Case {
        const char* name;
        BackorderOrder order;
        std::vector<BackorderLine> lines;
        std::vector<FulfillmentStockMovement> movements;
        std::vector<bool> backordered;
        const char* state;
    };
    const BackorderOrder open{"so-1", "open", "2026-03-01", "SO-1", "Net 30"};
    BackorderOrder draft = open;
    draft.status = "draft";
    BackorderOrder till = open;
    till.terms = "POS receipt";
    const std::vector<FulfillmentStockMovement> twoPicked = {{"loc-main", "p-1", -2, "sale", "so-1", ""}};
    const std::vector<Case> cases = {
        {"nothing picked, stock covers", open, {{"p-1", 5}}, {}, {false}, "none"},
        {"part picked, stock covers", open, {{"p-1", 5}}, twoPicked, {true}, "ready"},
        {"short", open, {{"p-1", 5}, {"p-2", 4}}, {}, {false, true}, "backordered"},
        {"draft", draft, {{"p-1", 5}, {"p-2", 4}}, twoPicked, {false, false}, "none"},
        {"till receipt", till, {{"p-2", 4}}, {}, {false}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = backorderRows(c.lines, onHand, c.order, c.movements);
        ASSERT_EQ(rows.size(), c.backordered.size());
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].backordered, c.backordered[i]);
        EXPECT_EQ(orderBackorderState(c.lines, onHand, c.order, c.movements), c.state);

        const core::DomainBackorderOrder order{c.order.id, c.order.status, c.order.date, c.order.number, c.order.terms};
        std::vector<core::DomainBackorderLine> lines;
        for (const auto& l : c.lines) lines.push_back({l.productId, V::of_number(l.quantity), std::nullopt});
        std::vector<core::DomainFulfillmentStockMovement> movements;
        for (const auto& m : c.movements)
            movements.push_back({m.locationId, m.productId, V::of_number(m.qty), m.type, m.relatedDocumentId, m.note});
        std::vector<core::DomainOnHandTotal> totals;
        for (const auto& [key, quantity] : onHand) totals.push_back({key, quantity});
        std::vector<BackorderRow> direct;
        for (const auto& r : core::domain_backorder_rows(order, lines, movements, totals))
            direct.push_back(
                {r.product_id, r.ordered, r.picked, r.open, r.available_at_source, r.location_id, r.backordered});
        EXPECT_EQ(rows, direct);
        EXPECT_EQ(orderBackorderState(c.lines, onHand, c.order, c.movements),
                  core::domain_order_backorder_state(order, lines, movements, totals));
    }
    const auto part = backorderRows({{"p-1", 5}}, onHand, open, twoPicked);
    EXPECT_EQ(part.at(0).toJson(), nlohmann::json::parse(R"({"productId":"p-1","ordered":5.0,"picked":2.0,"open":3.0,)"
                                                         R"("availableAtSource":8.0,"locationId":null,)"
                                                         R"("backordered":true})"));
}

TEST(Backorders, ReceiptGoesToTheOlderOrderFirst) {
    const BackorderCandidate older{{"so-old", "open", "2026-01-02", "SO-9", ""}, {{"p-1", 6}}, {}};
    const BackorderCandidate newer{{"so-new", "open", "2026-01-02", "SO-10", ""}, {{"p-1", 6}}, {}};
    const std::vector<BackorderReceipt> receipts = {{"p-1", "loc-main", 10}};
    const auto got = suggestFulfilmentAfterReceipt({}, {newer, older}, receipts);
    const std::vector<FulfilmentSuggestion> expected = {{"so-old", "p-1", 6, true}, {"so-new", "p-1", 4, false}};
    EXPECT_EQ(got, expected);

    std::vector<core::DomainBackorderCandidate> candidates;
    for (const auto& c : {newer, older})
        candidates.push_back({{c.order.id, c.order.status, c.order.date, c.order.number, c.order.terms},
                              {{"p-1", V::of_number(6), std::nullopt}},
                              {}});
    std::vector<FulfilmentSuggestion> direct;
    for (const auto& s : core::domain_suggest_fulfilment_after_receipt({{"p-1", "loc-main", 10}}, candidates, {}))
        direct.push_back({s.order_id, s.product_id, s.qty_now_fulfillable, s.fully_ready});
    EXPECT_EQ(got, direct);
    EXPECT_EQ(got[1].toJson(), nlohmann::json::parse(R"({"orderId":"so-new","productId":"p-1",)"
                                                     R"("qtyNowFulfillable":4.0,"fullyReady":false})"));
}

}  // namespace
