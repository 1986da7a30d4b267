#pragma once
// Goods a customer brings back against a sales order, and the money that goes
// back with them: what can still come back per product and per order line,
// what already came back, the refund allowance, the return plan and the
// locations the goods go back to. The rules are the core's; these fronts
// convert. Quantities are in the product's base units.

#include <QVariant>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_domain/inventory/quantity_map.hpp"

namespace orvik_native::entities {
class StockMovementEntity;
}

namespace orvik_domain::returns {

using inventory::QuantityMap;

struct ReturnRequestLine {
    std::string disposition;  // "restock" or "discard"
    std::string productId;
    QVariant quantity;                  // a number, or the text the user typed
    std::optional<std::string> lineId;  // the order line the goods come back against

    bool operator==(const ReturnRequestLine&) const = default;
};

struct ReturnOrderLine {
    std::string id;
    std::string productId;
    double quantity = 0;    // in the line's unit
    double unitFactor = 1;  // base units per line unit
    bool stocked = false;   // stock-tracked: what left the shelf is known from its sale movements

    bool operator==(const ReturnOrderLine&) const = default;
};

struct ReturnSalesOrder {
    std::string id;
    double total = 0;  // the money paid on the order that a refund may give back

    bool operator==(const ReturnSalesOrder&) const = default;
};

struct ReturnCustomerPayment {
    double amount = 0;  // a refund is negative
    std::optional<std::string> salesOrderId;

    bool operator==(const ReturnCustomerPayment&) const = default;
};

struct ReturnStockMovement {
    std::optional<std::string> note;
    std::string productId;
    double qty = 0;  // signed
    std::optional<std::string> relatedDocumentId;
    std::string type;
    std::optional<std::string> relatedDocumentLineId;

    bool operator==(const ReturnStockMovement&) const = default;
};

struct ReturnPlanLine {
    std::string disposition;
    std::string productId;
    double quantity = 0;
    std::optional<std::string> lineId;

    // {"disposition", "productId", "quantity"}; the line id is not written.
    nlohmann::json toJson() const;
    bool operator==(const ReturnPlanLine&) const = default;
};

struct ReturnPortion {
    std::string locationId;
    std::string location;  // the location's name
    double quantity = 0;

    bool operator==(const ReturnPortion&) const = default;
};

// An empty roomByOrderLine lifts the per-line limit.
std::vector<ReturnPlanLine> planReturn(const QuantityMap& roomByOrderLine, const std::vector<ReturnRequestLine>& lines,
                                       const QuantityMap& returnableByProduct);
// Product id to what can still come back.
QuantityMap returnableByProduct(const std::vector<ReturnOrderLine>& lines, const ReturnSalesOrder& order,
                                const std::string& orderStatus, const std::vector<ReturnStockMovement>& movements);
// Order line id to what can still come back against it, earlier lines first.
QuantityMap returnableByLine(const std::vector<ReturnOrderLine>& lines, const ReturnSalesOrder& order,
                             const std::string& orderStatus, const std::vector<ReturnStockMovement>& movements);
// Order line id to its room for returns.
QuantityMap lineRoom(const std::vector<ReturnOrderLine>& lines, const ReturnSalesOrder& order,
                     const std::string& orderStatus, const std::vector<ReturnStockMovement>& movements);
// Every order line id to what already came back against it.
QuantityMap returnedByOrderLine(const std::vector<ReturnOrderLine>& lines, const ReturnSalesOrder& order,
                                const std::vector<ReturnStockMovement>& movements);
double maxRefundableAmount(const std::vector<ReturnCustomerPayment>& payments, const ReturnSalesOrder& order);
double refundedAmountForOrder(const ReturnSalesOrder& order, const std::vector<ReturnCustomerPayment>& payments);
// Where quantity of the product goes back on the shelves, newest sale first.
std::vector<ReturnPortion> allocateReturn(const std::vector<orvik_native::entities::StockMovementEntity>& movements,
                                          const std::string& orderId, const std::string& productId, double quantity);

}  // namespace orvik_domain::returns
