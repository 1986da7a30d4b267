#pragma once
// Plans of everyday stock operations before anything is written: assemblies,
// transfers between locations, purchase receipts and stock counts.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orvik_core/stock/inventory_onhand.hpp"

namespace orvik_core::stock {

struct InventoryProduct {
    std::string id;
    std::string sku;
    std::string name;
    std::string type;
    double on_hand = 0;
    double unit_cost = 0;
    bool active = true;
};

struct StockCountRow {
    std::string product_id;
    std::string sku;
    std::string product;
    double expected = 0;
    double counted = 0;
    double variance = 0;
    double unit_cost = 0;
    double value_change = 0;

    bool operator==(const StockCountRow&) const = default;
};

struct AssemblyComponentRow {
    std::string product_id;
    std::string sku;
    std::string product;
    double available = 0;
    double qty_per_build = 0;
    double total_consume = 0;
    double unit_cost = 0;
    double value = 0;

    bool operator==(const AssemblyComponentRow&) const = default;
};

struct PlannedMovement {
    std::string product_id;
    std::string location_id;
    double qty = 0;
    std::string type;
    std::string note;
    double unit_cost = 0;

    bool operator==(const PlannedMovement&) const = default;
};

struct TransferPlan {
    std::vector<PlannedMovement> movements;  // empty when refused
    std::optional<std::string> error;
};

struct ReceiptOrderLine {
    std::string line_id;
    std::string product_id;
    double ordered = 0;
    double received = 0;
};

struct RequestedReceiptLine {
    std::string line_id;
    double qty = 0;
};

struct ReceiptLinePlan {
    std::string line_id;
    std::string product_id;
    double qty = 0;

    bool operator==(const ReceiptLinePlan&) const = default;
};

// Product id to the figure the user typed.
using TypedFigures = std::map<std::string, std::string>;

std::vector<AssemblyComponentRow> build_assembly_rows(const TypedFigures& component_quantities,
                                                      const std::string& location_id,
                                                      const std::string& built_product_id, double build_qty,
                                                      const std::vector<InventoryProduct>& products,
                                                      const std::vector<OnHandMovement>& movements);

std::optional<std::string> assembly_blocker(const std::string& built_product_id,
                                            const std::vector<AssemblyComponentRow>& rows, double build_qty);

TransferPlan plan_stock_transfer(const std::string& source_id, const std::string& source_name,
                                 const std::string& product_id, const std::string& destination_id,
                                 const std::string& destination_name, double available, double qty, double unit_cost,
                                 const std::optional<std::string>& note);

std::vector<ReceiptLinePlan> plan_purchase_receipt(const std::vector<ReceiptOrderLine>& lines,
                                                   const std::optional<std::vector<RequestedReceiptLine>>& requested);

std::vector<StockCountRow> build_stock_count_rows(const TypedFigures& counted, const std::string& location_id,
                                                  const std::vector<InventoryProduct>& products,
                                                  const std::vector<OnHandMovement>& movements);

std::vector<StockCountRow> stock_count_adjustments(const std::vector<StockCountRow>& rows);

}  // namespace orvik_core::stock
