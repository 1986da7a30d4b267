#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/adjustments.hpp"
#include "orvik_bridge/api/domain/purchasing.hpp"
#include "orvik_bridge/api/domain/recipes.hpp"
#include "orvik_bridge/api/domain/stock.hpp"
#include "orvik_domain/inventory_planning/inventory_planning.hpp"
#include "orvik_native/bridge/wait_for.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
using namespace orvik_domain::inventory_planning;
using orvik_native::bridge::waitForTask;

std::vector<InventoryProduct> planningProducts() {
    return {{"p-1", "SOAP", "Soap", 40, 2, "stocked", true},
            {"p-2", "RICE", "Rice", 7, 10, "stocked", true},
            {"p-svc", "DLV", "Delivery", 0, 0, "service", true},
            {"p-off", "OLD", "Old stock", 3, 1, "stocked", false},
            {"p-kit", "KIT", "Gift kit", 0, 25, "stocked", true}};
}

std::vector<OnHandMovement> planningMovements() {
    return {{"p-1", "loc-a", 12, std::nullopt},
            {"p-1", "loc-a", -2, "bin"},
            {"p-1", "loc-b", 5, std::nullopt},
            {"p-2", "loc-a", 5, std::nullopt}};
}

std::vector<core::DomainInventoryProduct> corePlanningProducts() {
    std::vector<core::DomainInventoryProduct> out;
    for (const auto& p : planningProducts())
        out.push_back({p.id, p.sku, p.name, p.onHand, p.unitCost, p.type, p.isActive});
    return out;
}

std::vector<core::DomainOnHandMovement> corePlanningMovements() {
    return {{"p-1", "loc-a", "12.0", std::nullopt},
            {"p-1", "loc-a", "-2.0", "bin"},
            {"p-1", "loc-b", "5.0", std::nullopt},
            {"p-2", "loc-a", "5.0", std::nullopt}};
}

StockCountRow countRowOf(const core::DomainStockCountRow& r) {
    return {r.product_id, r.sku, r.product, r.expected, r.counted, r.variance, r.unit_cost, r.value_change};
}

TEST(StockCounts, RowsAnswerAsTheCore) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> counts;
        std::string location;
        std::vector<double> counted;  // p-1, p-2, p-kit
    };
    const std::vector<Case> cases = {
        {"typed counts", {{"p-1", "12 pcs"}, {"p-2", "1,000"}, {"p-kit", "abc"}}, "loc-a", {12, 1000, 0}},
        {"empty, negative and malformed", {{"p-1", ""}, {"p-2", "-3"}, {"p-kit", "1.2.3"}}, "loc-a", {0, 0, 0}},
        {"no count keeps expected", {}, "loc-a", {10, 5, 0}},
        {"no location uses on-hand", {}, "", {40, 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = buildStockCountRows(c.counts, c.location, planningProducts(), planningMovements());
        std::vector<StockCountRow> direct;
        for (const auto& r :
             core::domain_build_stock_count_rows(c.counts, c.location, corePlanningProducts(), corePlanningMovements()))
            direct.push_back(countRowOf(r));
        EXPECT_EQ(rows, direct);
        ASSERT_EQ(rows.size(), 3u) << "service and inactive products are not counted";
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].counted, c.counted[i]);
    }
    const auto uncounted = buildStockCountRows({}, "loc-a", planningProducts(), planningMovements());
    EXPECT_TRUE(stockCountAdjustments(uncounted).empty());
    const auto counted = buildStockCountRows({{"p-2", "8"}}, "loc-a", planningProducts(), planningMovements());
    const auto adjustments = stockCountAdjustments(counted);
    std::vector<core::DomainStockCountRow> coreCounted;
    for (const auto& r : counted)
        coreCounted.push_back(
            {r.productId, r.sku, r.product, r.expected, r.counted, r.variance, r.unitCost, r.valueChange});
    std::vector<StockCountRow> directAdjustments;
    for (const auto& r : core::domain_stock_count_adjustments(coreCounted)) directAdjustments.push_back(countRowOf(r));
    EXPECT_EQ(adjustments, directAdjustments);
    ASSERT_EQ(adjustments.size(), 1u);
    EXPECT_EQ(adjustments[0], (StockCountRow{"p-2", "RICE", "Rice", 5, 8, 3, 10, 30}));
    EXPECT_EQ(adjustments[0].toJson(), nlohmann::json::parse(R"({"counted":8.0,"expected":5.0,"product":"Rice",)"
                                                             R"("productId":"p-2","sku":"RICE","unitCost":10.0,)"
                                                             R"("valueChange":30.0,"variance":3.0})"));
}

TEST(StockCounts, ExpectedRowsComeFromTheWorkerPool) {
    const auto sync = buildStockCountRows({}, "loc-a", planningProducts(), planningMovements());
    EXPECT_EQ(waitForTask(expectedStockCountRows("loc-a", planningProducts(), planningMovements())), sync);

    // Enough movements to be converted on the short-lived worker.
    std::vector<OnHandMovement> many;
    for (int i = 0; i < 1000; ++i) many.push_back({"p-1", "loc-a", 1, std::nullopt});
    const auto rows = waitForTask(expectedStockCountRows("loc-a", planningProducts(), many));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].expected, 1000);
    EXPECT_EQ(rows, buildStockCountRows({}, "loc-a", planningProducts(), many));

    many.push_back({"p-1", "loc-a", std::numeric_limits<double>::quiet_NaN(), std::nullopt});
    EXPECT_THROW(waitForTask(expectedStockCountRows("loc-a", planningProducts(), many)), std::invalid_argument);
    EXPECT_THROW(buildStockCountRows({}, "loc-a", planningProducts(), many), std::invalid_argument);
}

TEST(StockCounts, TypedCountsReplaceOnlyTheirRows) {
    const auto rows = buildStockCountRows({}, "loc-a", planningProducts(), planningMovements());
    EXPECT_EQ(applyStockCounts(rows, {{"p-unknown", "3"}}), rows);
    const auto applied = applyStockCounts(rows, {{"p-2", "2"}, {"p-unknown", "3"}});
    ASSERT_EQ(applied.size(), rows.size());
    EXPECT_EQ(applied[0], rows[0]);
    EXPECT_EQ(applied[1], (StockCountRow{"p-2", "RICE", "Rice", 5, 2, -3, 10, -30}));
    EXPECT_EQ(applied[2], rows[2]);
}

TEST(Assemblies, RowsAndBlockersAnswerAsTheCore) {
    const std::map<std::string, std::string> perBuild = {{"p-1", "3"}, {"p-2", "0.5"}};
    struct Case {
        const char* name;
        double builds;
        std::string assembly;
        std::string location;
        std::optional<std::string> blocker;
    };
    const std::vector<Case> cases = {
        {"short of soap", 4, "p-kit", "loc-a", "Only 10 Soap available; 12 needed."},
        {"enough", 2, "p-kit", "loc-a", std::nullopt},
        {"no product", 2, "", "loc-a", "Choose what you are building."},
        {"no builds", 0, "p-kit", "loc-a", "Enter how many to build."},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), "p-kit", "", "Enter how many to build."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows =
            buildAssemblyRows(c.builds, perBuild, c.location, c.assembly, planningProducts(), planningMovements());
        const auto direct = core::domain_build_assembly_rows(c.builds, perBuild, c.location, c.assembly,
                                                             corePlanningProducts(), corePlanningMovements());
        ASSERT_EQ(rows.size(), direct.size());
        std::vector<core::DomainAssemblyComponentRow> coreRows;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& d = direct[i];
            EXPECT_EQ(rows[i], (AssemblyComponentRow{d.product_id, d.sku, d.product, d.available, d.qty_per_build,
                                                     d.total_consume, d.unit_cost, d.value}));
            coreRows.push_back(d);
        }
        EXPECT_EQ(assemblyBlocker(c.builds, c.assembly, rows), c.blocker);
        EXPECT_EQ(assemblyBlocker(c.builds, c.assembly, rows),
                  core::domain_assembly_blocker(c.builds, c.assembly, coreRows));
    }
    const auto rows = buildAssemblyRows(2, {}, "loc-a", "p-kit", planningProducts(), planningMovements());
    for (const auto& row : rows) EXPECT_NE(row.productId, "p-kit");
    EXPECT_EQ(assemblyBlocker(2, "p-kit", rows), "Add at least one component.");
    const std::vector<AssemblyComponentRow> needsSix = {{"p-x", "X", "Glue", 5, 3, 6, 1, 6}};
    EXPECT_EQ(assemblyBlocker(2, "p-kit", needsSix), "Only 5 Glue available; 6 needed.");
}

TEST(PurchaseReceipts, PlansAnswerAsTheCore) {
    const std::vector<ReceiptOrderLine> lines = {{"l-1", "p-1", 8, 3}, {"l-2", "p-2", 4, 4}, {"l-3", "p-1", 2, 0}};
    struct Case {
        const char* name;
        std::vector<RequestedReceiptLine> requested;
        std::vector<ReceiptLinePlan> expected;
    };
    const std::vector<Case> cases = {
        {"ten against five outstanding", {{"l-1", 10}}, {{"l-1", "p-1", 5}}},
        {"zero and negative", {{"l-1", 0}, {"l-3", -2}}, {}},
        {"later request replaces", {{"l-3", 1}, {"l-3", 2}, {"l-2", 1}}, {{"l-3", "p-1", 2}}},
        {"nothing requested", {}, {}},
    };
    std::vector<core::DomainReceiptOrderLine> coreLines;
    for (const auto& l : lines)
        coreLines.push_back({l.lineId, l.productId, core::DomainJsValue::of_number(l.ordered),
                             core::DomainJsValue::of_number(l.received)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = planPurchaseReceipt(lines, c.requested);
        EXPECT_EQ(plan, c.expected);
        std::vector<core::DomainRequestedReceiptLine> requested;
        for (const auto& r : c.requested) requested.push_back({r.lineId, r.qty});
        std::vector<ReceiptLinePlan> direct;
        for (const auto& p : core::domain_plan_purchase_receipt(coreLines, requested))
            direct.push_back({p.line_id, p.product_id, p.qty});
        EXPECT_EQ(plan, direct);
    }
}

TEST(StockTransfers, PlansAnswerAsTheCore) {
    struct Case {
        const char* name;
        double available;
        std::string from;
        std::string to;
        double quantity;
        std::optional<std::string> note;
        StockTransferPlan expected;
    };
    const std::vector<Case> cases = {
        {"negative quantity moves its size",
         10,
         "loc-a",
         "loc-b",
         -4,
         std::nullopt,
         {std::nullopt,
          {{std::nullopt, std::nullopt, "p-1", "loc-a", -4, "transfer", "Transfer to Back", 2, ""},
           {std::nullopt, std::nullopt, "p-1", "loc-b", 4, "transfer", "Transfer from Front", 2, ""}}}},
        {"note",
         10,
         "loc-a",
         "loc-b",
         1,
         "  restock  ",
         {std::nullopt,
          {{std::nullopt, std::nullopt, "p-1", "loc-a", -1, "transfer", "restock \u00b7 to Back", 2, ""},
           {std::nullopt, std::nullopt, "p-1", "loc-b", 1, "transfer", "restock \u00b7 from Front", 2, ""}}}},
        {"too many", 4, "loc-a", "loc-b", 5, std::nullopt, {"Only 4 available at Front.", {}}},
        {"same place", 4, "loc-a", "loc-a", 1, std::nullopt, {"Source and destination must be different.", {}}},
        {"no destination", 4, "loc-a", "", 1, std::nullopt, {"Select a product, source, and destination.", {}}},
        {"zero", 4, "loc-a", "loc-b", 0, std::nullopt, {"Enter a transfer quantity.", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StockTransferPlan plan =
            planStockTransfer(c.available, c.from, "Front", "p-1", c.quantity, c.to, "Back", 2, c.note);
        EXPECT_EQ(plan, c.expected);
        const auto direct =
            core::domain_plan_stock_transfer(c.available, c.from, "Front", "p-1", c.quantity, c.to, "Back", 2, c.note);
        EXPECT_EQ(plan.refused, direct.refused);
        ASSERT_EQ(plan.movements.size(), direct.movements.size());
        for (std::size_t i = 0; i < direct.movements.size(); ++i) {
            const auto& d = direct.movements[i];
            EXPECT_EQ(plan.movements[i], (PlannedMovement{std::nullopt, std::nullopt, d.product_id, d.location_id,
                                                          d.qty, d.type, d.note, d.unit_cost, ""}));
        }
    }
    EXPECT_EQ(planStockTransfer(4, "loc-a", "Front", "p-1", 5, "loc-b", "Back", 2).toJson(),
              (nlohmann::json{{"refused", "Only 4 available at Front."}}));
}

TEST(StockAdjustments, ManualReasonsAreAskedOnce) {
    const std::vector<std::string>& reasons = stockAdjustmentManualReasons();
    EXPECT_EQ(reasons, core::domain_stock_adjustment_manual_reasons());
    EXPECT_EQ(reasons, (std::vector<std::string>{"damaged", "expired", "lost_or_stolen", "found", "opening_stock",
                                                 "correction", "other"}));
    EXPECT_EQ(&stockAdjustmentManualReasons(), &reasons);
    const std::vector<bool> countable = {true, true, false, false, true};
    for (std::size_t i = 0; i < planningProducts().size(); ++i) {
        SCOPED_TRACE(planningProducts()[i].id);
        EXPECT_EQ(isCountableProduct(planningProducts()[i]), countable[i]);
        EXPECT_EQ(isCountableProduct(planningProducts()[i]),
                  core::domain_is_countable_product(corePlanningProducts()[i]));
    }
}

}  // namespace
