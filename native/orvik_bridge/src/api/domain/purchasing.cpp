// Purchase order figures: discounted line totals, order totals, landed unit
// costs, the unpaid balance, receipt plans, the shelf before a receipt, the
// quantity that may go back to the supplier and imported status words.

#include "orvik_bridge/api/domain/purchasing.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "api/domain/stock_records.hpp"
#include "orvik_core/imports/import_purchase_orders.hpp"
#include "orvik_core/purchasing/purchase_landed_cost.hpp"
#include "orvik_core/sales/sales_order_fulfillment.hpp"
#include "orvik_core/stock/inventory_operations.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_bridge::api::domain {

namespace purchasing = orvik_core::purchasing;

namespace {

double purchasing_figure(const DomainJsValue& value) { return orvik_core::text::js_to_number(value.into_json(), 0); }

purchasing::PurchaseCostLine purchase_cost_line(const DomainPurchaseCostLine& line) {
    return purchasing::PurchaseCostLine::from(line.id, line.discount_type, line.quantity.into_json(),
                                              line.unit_cost.into_json(), line.discount_value.into_json());
}

std::vector<purchasing::PurchaseCostLine> purchase_cost_lines(const std::vector<DomainPurchaseCostLine>& lines) {
    std::vector<purchasing::PurchaseCostLine> out;
    out.reserve(lines.size());
    for (const auto& line : lines) out.push_back(purchase_cost_line(line));
    return out;
}

// A repeated key keeps its first place and its last quantity.
}  // namespace

double domain_calculate_discounted_line_total(const DomainJsValue& amount,
                                              const std::optional<std::string>& discount_type,
                                              const DomainJsValue& discount_value) {
    return infallible([&] {
        return purchasing::calculate_discounted_line_total(discount_type, purchasing_figure(discount_value),
                                                           purchasing_figure(amount))
            .amount;
    });
}

DomainPurchaseOrderTotals domain_calculate_purchase_order_totals(const std::vector<DomainPurchaseCostLine>& lines,
                                                                 const DomainJsValue& freight,
                                                                 const DomainJsValue& tax) {
    return infallible([&] {
        const auto totals = purchasing::calculate_purchase_order_totals(
            purchase_cost_lines(lines), purchasing_figure(freight), purchasing_figure(tax));
        DomainPurchaseOrderTotals out;
        out.lines.reserve(totals.lines.size());
        for (const auto& l : totals.lines) out.lines.push_back({l.line_id, l.quantity, l.unit_cost, l.line_total});
        out.subtotal = totals.subtotal;
        out.tax = totals.tax;
        out.freight = totals.freight;
        out.total = totals.total;
        return out;
    });
}

double domain_purchase_line_landed_unit_cost(const std::vector<DomainPurchaseCostLine>& lines,
                                             const DomainPurchaseCostLine& line, const DomainJsValue& freight,
                                             const DomainJsValue& tax) {
    return infallible([&] {
        return purchasing::purchase_line_landed_unit_cost(purchase_cost_lines(lines), purchase_cost_line(line),
                                                          purchasing_figure(freight), purchasing_figure(tax));
    });
}

double domain_purchase_order_payment_balance(const DomainPurchaseOrderHeader& header) {
    return infallible([&] {
        const double unpaid = header.total - header.paid;
        return header.status == "cancelled" || !(unpaid > 0) ? 0.0 : unpaid;
    });
}

std::vector<DomainReceiptLinePlan> domain_plan_purchase_receipt(
    const std::vector<DomainReceiptOrderLine>& lines,
    const std::optional<std::vector<DomainRequestedReceiptLine>>& requested) {
    return infallible([&] {
        std::vector<orvik_core::stock::ReceiptOrderLine> order_lines;
        order_lines.reserve(lines.size());
        for (const auto& l : lines)
            order_lines.push_back({l.id, l.product_id, purchasing_figure(l.ordered), purchasing_figure(l.received)});
        std::optional<std::vector<orvik_core::stock::RequestedReceiptLine>> wanted;
        if (requested) {
            wanted.emplace();
            for (const auto& r : *requested) wanted->push_back({r.line_id, r.quantity});
        }
        std::vector<DomainReceiptLinePlan> out;
        for (const auto& plan : orvik_core::stock::plan_purchase_receipt(order_lines, wanted))
            out.push_back({plan.line_id, plan.product_id, plan.qty});
        return out;
    });
}

std::vector<DomainOnHandTotal> domain_on_hand_before_receipt(const std::vector<DomainBackorderReceipt>& receipts,
                                                             const std::vector<DomainOnHandTotal>& on_hand) {
    return infallible([&] {
        std::vector<orvik_core::sales::BackorderReceipt> received;
        received.reserve(receipts.size());
        for (const auto& r : receipts) received.push_back({r.product_id, r.location_id, r.quantity});
        const auto shelf = orvik_core::sales::on_hand_before_receipt(received, on_hand_map(on_hand));
        std::vector<DomainOnHandTotal> out;
        for (const auto& [key, quantity] : shelf.entries()) out.push_back({key, quantity});
        return out;
    });
}

double domain_returnable_purchase_quantity(double held, double on_hand) {
    return infallible([&] {
        const double a = std::isfinite(held) ? held : 0.0;
        const double b = std::isfinite(on_hand) ? on_hand : 0.0;
        return std::max(std::min(a, b), 0.0);
    });
}

std::string domain_normalize_purchase_order_status(const std::string& status) {
    return infallible([&] { return orvik_core::imports::normalize_purchase_order_status(status); });
}

}  // namespace orvik_bridge::api::domain
