#pragma once
// The back office writes stock only through planned movements: stock counts,
// assemblies, purchase receipts and transfers are planned by the core's
// planners, and the inventory controller numbers and saves what they plan.
// These fronts convert records and call one planner each.

#include <QCoroTask>
#include <cstddef>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_domain/inventory/on_hand.hpp"

namespace orvik_domain::inventory_planning {

using inventory::OnHandMovement;

// Above this many movements the expected count rows convert them on a worker.
inline constexpr std::size_t kOnHandMovementsOnWorker = 400;

struct InventoryProduct {
    std::string id;
    std::string sku;
    std::string name;
    double onHand = 0;
    double unitCost = 0;
    std::string type;  // "stocked", "service", "non_stocked", ...
    bool isActive = true;

    bool operator==(const InventoryProduct&) const = default;
};

// One movement before it is numbered and saved.
struct PlannedMovement {
    std::optional<double> quantityBefore;  // stock counts only
    std::optional<double> quantityAfter;   // stock counts only
    std::string productId;
    std::string locationId;
    double qty = 0;  // signed, base units
    std::string type;
    std::string note;
    double unitCost = 0;
    std::optional<std::string> reasonCode;

    // {"locationId", "note", "productId", "qty", "type", "unitCost"}.
    nlohmann::json toJson() const;
    bool operator==(const PlannedMovement&) const = default;
};

struct StockCountRow {
    std::string productId;
    std::string sku;
    std::string product;  // the product's name
    double expected = 0;
    double counted = 0;
    double variance = 0;  // counted - expected
    double unitCost = 0;
    double valueChange = 0;  // variance x unit cost

    nlohmann::json toJson() const;
    bool operator==(const StockCountRow&) const = default;
};

struct AssemblyComponentRow {
    std::string productId;
    std::string sku;
    std::string product;  // the component's name
    double available = 0;
    double qtyPerBuild = 0;
    double totalConsume = 0;  // qtyPerBuild x builds
    double unitCost = 0;
    double value = 0;  // totalConsume x unitCost

    nlohmann::json toJson() const;
    bool operator==(const AssemblyComponentRow&) const = default;
};

// A purchase-order line offered for receiving.
struct ReceiptOrderLine {
    std::string lineId;
    std::string productId;
    double ordered = 0;
    double received = 0;  // already received

    bool operator==(const ReceiptOrderLine&) const = default;
};

// What the user asked to receive on a line.
struct RequestedReceiptLine {
    std::string lineId;
    double qty = 0;

    bool operator==(const RequestedReceiptLine&) const = default;
};

struct ReceiptLinePlan {
    std::string lineId;
    std::string productId;
    double qty = 0;

    nlohmann::json toJson() const;
    bool operator==(const ReceiptLinePlan&) const = default;
};

// A refusal sentence with no movements, or the movements to write.
struct StockTransferPlan {
    std::optional<std::string> refused;
    std::vector<PlannedMovement> movements;

    nlohmann::json toJson() const;
    bool operator==(const StockTransferPlan&) const = default;
};

// Active and neither "service" nor "non_stocked".
bool isCountableProduct(const InventoryProduct& product);
// counts: product id to the counted quantity as typed. An empty location id
// takes each product's own on-hand as expected.
std::vector<StockCountRow> buildStockCountRows(const std::map<std::string, std::string>& counts,
                                               const std::string& locationId,
                                               const std::vector<InventoryProduct>& products,
                                               const std::vector<OnHandMovement>& movements);
// The count rows with nothing counted, computed off the event loop: many
// movements are converted on a short-lived worker, and the planner runs on
// the bridge's worker pool. Resumes on the application's thread.
QCoro::Task<std::vector<StockCountRow>> expectedStockCountRows(std::string locationId,
                                                               std::vector<InventoryProduct> products,
                                                               std::vector<OnHandMovement> movements);
// The rows whose variance is not exactly zero.
std::vector<StockCountRow> stockCountAdjustments(const std::vector<StockCountRow>& rows);
// The rows with the typed counts applied; rows without a count stay as they are.
std::vector<StockCountRow> applyStockCounts(const std::vector<StockCountRow>& rows,
                                            const std::map<std::string, std::string>& counts);
std::vector<AssemblyComponentRow> buildAssemblyRows(double builds,
                                                    const std::map<std::string, std::string>& componentQuantities,
                                                    const std::string& locationId, const std::string& assemblyProductId,
                                                    const std::vector<InventoryProduct>& products,
                                                    const std::vector<OnHandMovement>& movements);
// The sentence that stops the build, none when it can go ahead.
std::optional<std::string> assemblyBlocker(double builds, const std::string& assemblyProductId,
                                           const std::vector<AssemblyComponentRow>& rows);
std::vector<ReceiptLinePlan> planPurchaseReceipt(const std::vector<ReceiptOrderLine>& orderLines,
                                                 const std::vector<RequestedReceiptLine>& requested);
StockTransferPlan planStockTransfer(double available, const std::string& fromLocationId,
                                    const std::string& fromLocationName, const std::string& productId, double quantity,
                                    const std::string& toLocationId, const std::string& toLocationName, double unitCost,
                                    const std::optional<std::string>& note = std::nullopt);
// The reason codes a user may pick for a manual adjustment; asked of the core
// once and kept for the life of the program.
const std::vector<std::string>& stockAdjustmentManualReasons();

}  // namespace orvik_domain::inventory_planning
