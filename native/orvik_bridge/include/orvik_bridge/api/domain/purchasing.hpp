#pragma once
// The money and quantity figures of purchase orders: a line's total after its
// discount, the order's totals, a line's landed unit cost once freight is
// spread over the order, the unpaid balance, the lines a goods receipt takes
// in, the on-hand picture before a receipt, what of a received line may still
// go back to the supplier, and the status word of an imported order. None
// fails; figures that do not read as numbers count 0.

#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_bridge/api/domain/fulfilment.hpp"
#include "orvik_bridge/api/domain/stock.hpp"

namespace orvik_bridge::api::domain {

// One purchase order line as costing sees it.
struct DomainPurchaseCostLine {
    std::string id;
    DomainJsValue quantity;
    DomainJsValue unit_cost;
    std::optional<std::string> discount_type;  // "amount" or "percent"; anything else is no discount
    DomainJsValue discount_value;

    bool operator==(const DomainPurchaseCostLine&) const = default;
};

struct DomainNormalizedPurchaseLine {
    std::string id;
    double quantity = 0;
    double unit_cost = 0;
    double line_total = 0;  // quantity times unit cost after the discount, in cents

    bool operator==(const DomainNormalizedPurchaseLine&) const = default;
};

struct DomainPurchaseOrderTotals {
    std::vector<DomainNormalizedPurchaseLine> lines;  // in input order
    double subtotal = 0;                              // the sum of the line totals, not rounded again
    double tax = 0;
    double freight = 0;
    double total = 0;  // tax + subtotal + freight

    bool operator==(const DomainPurchaseOrderTotals&) const = default;
};

struct DomainPurchaseOrderHeader {
    std::string status;
    double total = 0;
    double paid = 0;

    bool operator==(const DomainPurchaseOrderHeader&) const = default;
};

// One line of the purchase order being received.
struct DomainReceiptOrderLine {
    std::string id;
    std::string product_id;
    DomainJsValue ordered;
    DomainJsValue received;  // already received

    bool operator==(const DomainReceiptOrderLine&) const = default;
};

struct DomainRequestedReceiptLine {
    std::string line_id;
    double quantity = 0;

    bool operator==(const DomainRequestedReceiptLine&) const = default;
};

struct DomainReceiptLinePlan {
    std::string line_id;
    std::string product_id;
    double qty = 0;  // above 0: the quantity to receive

    bool operator==(const DomainReceiptLinePlan&) const = default;
};

// max(amount, 0) less the discount, in cents (half up after a nudge of 1e-6).
double domain_calculate_discounted_line_total(const DomainJsValue& amount,
                                              const std::optional<std::string>& discount_type,
                                              const DomainJsValue& discount_value);
DomainPurchaseOrderTotals domain_calculate_purchase_order_totals(const std::vector<DomainPurchaseCostLine>& lines,
                                                                 const DomainJsValue& freight,
                                                                 const DomainJsValue& tax);
// The line's unit cost plus its share of the freight per unit, in cents; the
// unit cost unrounded when there is no freight or quantity. Tax changes nothing.
double domain_purchase_line_landed_unit_cost(const std::vector<DomainPurchaseCostLine>& lines,
                                             const DomainPurchaseCostLine& line, const DomainJsValue& freight,
                                             const DomainJsValue& tax);
// total - paid when above 0 and the order is not "cancelled"; else 0.
double domain_purchase_order_payment_balance(const DomainPurchaseOrderHeader& header);
// Each line's outstanding quantity, cut to the requested quantity when a list
// is given (an empty list plans nothing); lines with nothing to take are left out.
std::vector<DomainReceiptLinePlan> domain_plan_purchase_receipt(
    const std::vector<DomainReceiptOrderLine>& lines,
    const std::optional<std::vector<DomainRequestedReceiptLine>>& requested);
// The on-hand picture with the received quantities taken back, in map order.
std::vector<DomainOnHandTotal> domain_on_hand_before_receipt(const std::vector<DomainBackorderReceipt>& receipts,
                                                             const std::vector<DomainOnHandTotal>& on_hand);
// The smaller of the two quantities (what is still held from the line and
// what is on hand, in either order), never below 0; a value that is not a
// finite number counts 0.
double domain_returnable_purchase_quantity(double held, double on_hand);
// "sent", "received", "cancelled" or the status token of another word.
std::string domain_normalize_purchase_order_status(const std::string& status);

}  // namespace orvik_bridge::api::domain
