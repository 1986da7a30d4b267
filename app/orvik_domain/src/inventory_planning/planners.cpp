#include <nlohmann/json.hpp>

#include "inventory/on_hand_records.hpp"
#include "inventory_planning/planning_records.hpp"
#include "orvik_bridge/api/domain/adjustments.hpp"
#include "orvik_bridge/api/domain/purchasing.hpp"
#include "orvik_bridge/api/domain/recipes.hpp"
#include "orvik_domain/availability/native_value.hpp"
#include "orvik_domain/inventory_planning/inventory_planning.hpp"

namespace orvik_domain::inventory_planning {

namespace core = orvik_bridge::api::domain;

nlohmann::json PlannedMovement::toJson() const {
    return {{"locationId", locationId}, {"note", note}, {"productId", productId}, {"qty", qty}, {"type", type},
            {"unitCost", unitCost}};
}

nlohmann::json AssemblyComponentRow::toJson() const {
    return {{"available", available},     {"product", product}, {"productId", productId},
            {"qtyPerBuild", qtyPerBuild}, {"sku", sku},         {"totalConsume", totalConsume},
            {"unitCost", unitCost},       {"value", value}};
}

nlohmann::json ReceiptLinePlan::toJson() const { return {{"lineId", lineId}, {"productId", productId}, {"qty", qty}}; }

nlohmann::json StockTransferPlan::toJson() const {
    if (refused) return {{"refused", *refused}};
    nlohmann::json list = nlohmann::json::array();
    for (const PlannedMovement& movement : movements) list.push_back(movement.toJson());
    return {{"movements", list}};
}

bool isCountableProduct(const InventoryProduct& product) {
    return core::domain_is_countable_product(toDomainProduct(product));
}

std::vector<AssemblyComponentRow> buildAssemblyRows(double builds,
                                                    const std::map<std::string, std::string>& componentQuantities,
                                                    const std::string& locationId, const std::string& assemblyProductId,
                                                    const std::vector<InventoryProduct>& products,
                                                    const std::vector<OnHandMovement>& movements) {
    std::vector<AssemblyComponentRow> out;
    for (const core::DomainAssemblyComponentRow& row :
         core::domain_build_assembly_rows(builds, componentQuantities, locationId, assemblyProductId,
                                          toDomainProducts(products), inventory::toDomainOnHandMovements(movements)))
        out.push_back({row.product_id, row.sku, row.product, row.available, row.qty_per_build, row.total_consume,
                       row.unit_cost, row.value});
    return out;
}

std::optional<std::string> assemblyBlocker(double builds, const std::string& assemblyProductId,
                                           const std::vector<AssemblyComponentRow>& rows) {
    std::vector<core::DomainAssemblyComponentRow> coreRows;
    coreRows.reserve(rows.size());
    for (const AssemblyComponentRow& row : rows)
        coreRows.push_back({row.productId, row.sku, row.product, row.available, row.qtyPerBuild, row.totalConsume,
                            row.unitCost, row.value});
    return core::domain_assembly_blocker(builds, assemblyProductId, coreRows);
}

std::vector<ReceiptLinePlan> planPurchaseReceipt(const std::vector<ReceiptOrderLine>& orderLines,
                                                 const std::vector<RequestedReceiptLine>& requested) {
    std::vector<core::DomainReceiptOrderLine> lines;
    lines.reserve(orderLines.size());
    for (const ReceiptOrderLine& line : orderLines)
        lines.push_back({line.lineId, line.productId, availability::nativeJsValue(line.ordered),
                         availability::nativeJsValue(line.received)});
    // The list is always sent: without one the core would plan every outstanding quantity.
    std::vector<core::DomainRequestedReceiptLine> requests;
    requests.reserve(requested.size());
    for (const RequestedReceiptLine& request : requested) requests.push_back({request.lineId, request.qty});
    std::vector<ReceiptLinePlan> out;
    for (const core::DomainReceiptLinePlan& plan : core::domain_plan_purchase_receipt(lines, requests))
        out.push_back({plan.line_id, plan.product_id, plan.qty});
    return out;
}

StockTransferPlan planStockTransfer(double available, const std::string& fromLocationId,
                                    const std::string& fromLocationName, const std::string& productId, double quantity,
                                    const std::string& toLocationId, const std::string& toLocationName, double unitCost,
                                    const std::optional<std::string>& note) {
    const core::DomainStockTransferPlan plan = core::domain_plan_stock_transfer(
        available, fromLocationId, fromLocationName, productId, quantity, toLocationId, toLocationName, unitCost, note);
    StockTransferPlan out;
    if (plan.refused) {
        out.refused = plan.refused;
        return out;
    }
    for (const core::DomainPlannedMovement& movement : plan.movements)
        out.movements.push_back({std::nullopt, std::nullopt, movement.product_id, movement.location_id, movement.qty,
                                 movement.type, movement.note, movement.unit_cost, std::string()});
    return out;
}

const std::vector<std::string>& stockAdjustmentManualReasons() {
    static const std::vector<std::string> reasons = core::domain_stock_adjustment_manual_reasons();
    return reasons;
}

}  // namespace orvik_domain::inventory_planning
