// Fulfilment rows and plans, back orders, suggestions after a goods receipt,
// reservations and the receiving state of purchase orders.

#include "orvik_bridge/api/domain/fulfilment.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "api/domain/stock_records.hpp"
#include "orvik_core/purchasing/purchase_order_actions.hpp"
#include "orvik_core/sales/sales_order_fulfillment.hpp"
#include "orvik_core/stock/stock_availability.hpp"

namespace orvik_bridge::api::domain {

namespace sales = orvik_core::sales;

namespace {

sales::BackorderOrder core_backorder_order(const DomainBackorderOrder& order) {
    return {order.id, order.status, order.date, order.number, order.notes};
}

std::vector<sales::BackorderLine> backorder_lines(const std::vector<DomainBackorderLine>& lines) {
    std::vector<sales::BackorderLine> out;
    out.reserve(lines.size());
    for (const auto& line : lines)
        out.push_back({line.product_id, sales::quantity_of(line.quantity.into_json()), line.location_id});
    return out;
}

std::vector<sales::FulfillmentStockMovement> fulfillment_movements(
    const std::vector<DomainFulfillmentStockMovement>& movements) {
    std::vector<sales::FulfillmentStockMovement> out;
    out.reserve(movements.size());
    for (const auto& m : movements)
        out.push_back(
            {m.location_id, m.product_id, sales::quantity_of(m.quantity.into_json()), m.kind, m.reference_id, m.note});
    return out;
}

sales::FulfillmentSalesOrder core_fulfillment_order(const DomainFulfillmentSalesOrder& order) {
    sales::FulfillmentSalesOrder out{order.id, {}, order.status};
    out.lines.reserve(order.lines.size());
    for (const auto& line : order.lines)
        out.lines.push_back(
            {line.id, line.product_id, sales::quantity_of(line.quantity.into_json()), line.sku, line.location_id});
    return out;
}

std::vector<sales::FulfillmentProduct> core_fulfillment_products(
    const std::vector<DomainFulfillmentProduct>& products) {
    std::vector<sales::FulfillmentProduct> out;
    out.reserve(products.size());
    // The App passes no default location per product.
    for (const auto& p : products) out.push_back({p.id, p.name, p.sku, p.product_type, std::nullopt});
    return out;
}

std::vector<DomainReturnQuantityEntry> quantity_entries(const sales::QuantityMap& quantities) {
    std::vector<DomainReturnQuantityEntry> out;
    out.reserve(quantities.size());
    for (const auto& [product_id, quantity] : quantities.entries()) out.push_back({product_id, quantity});
    return out;
}

DomainBackorderRow backorder_row(const sales::BackorderRow& r) {
    return {r.product_id, r.ordered, r.picked, r.open, r.available_at_source, r.location_id, r.backordered};
}

DomainFulfillmentRow fulfillment_row(const sales::FulfillmentRow& r) {
    return {r.available,    r.fulfilled, r.location_id, r.location_name, r.ordered, r.product_id,
            r.product_name, r.remaining, r.sku};
}

sales::FulfillmentRow core_fulfillment_row(const DomainFulfillmentRow& r) {
    sales::FulfillmentRow out;
    out.available = r.available;
    out.fulfilled = r.fulfilled;
    out.location_id = r.location_id;
    out.location_name = r.location_name;
    out.ordered = r.ordered;
    out.product_id = r.product_id;
    out.product_name = r.product_name;
    out.remaining = r.remaining;
    out.sku = r.sku;
    return out;
}

}  // namespace

std::vector<DomainBackorderRow> domain_backorder_rows(const DomainBackorderOrder& order,
                                                      const std::vector<DomainBackorderLine>& lines,
                                                      const std::vector<DomainFulfillmentStockMovement>& movements,
                                                      const std::vector<DomainOnHandTotal>& on_hand) {
    return infallible([&] {
        std::vector<DomainBackorderRow> out;
        for (const auto& row : sales::backorder_rows(core_backorder_order(order), backorder_lines(lines),
                                                     fulfillment_movements(movements), on_hand_map(on_hand)))
            out.push_back(backorder_row(row));
        return out;
    });
}

std::string domain_order_backorder_state(const DomainBackorderOrder& order,
                                         const std::vector<DomainBackorderLine>& lines,
                                         const std::vector<DomainFulfillmentStockMovement>& movements,
                                         const std::vector<DomainOnHandTotal>& on_hand) {
    return infallible([&] {
        return sales::order_backorder_state(core_backorder_order(order), backorder_lines(lines),
                                            fulfillment_movements(movements), on_hand_map(on_hand));
    });
}

std::vector<DomainFulfillmentRow> domain_build_fulfillment_rows(
    const std::vector<DomainFulfillmentLocation>& locations, const DomainFulfillmentSalesOrder& order,
    const std::vector<DomainFulfillmentProduct>& products, const std::optional<std::string>& preferred_location_id,
    const std::vector<DomainFulfillmentStockMovement>& movements) {
    return infallible([&] {
        std::vector<sales::FulfillmentLocation> core_locations;
        core_locations.reserve(locations.size());
        for (const auto& l : locations) core_locations.push_back({l.id, l.name});
        std::vector<DomainFulfillmentRow> out;
        for (const auto& row : sales::build_fulfillment_rows(core_locations, core_fulfillment_order(order),
                                                             core_fulfillment_products(products), preferred_location_id,
                                                             fulfillment_movements(movements)))
            out.push_back(fulfillment_row(row));
        return out;
    });
}

std::vector<DomainFulfillmentPlanLine> domain_plan_fulfillment(
    bool allow_negative_stock, const std::vector<DomainFulfillmentRequestEntry>& requests,
    const std::vector<DomainFulfillmentRow>& rows) {
    return infallible([&] {
        sales::FulfillmentRequests by_product;
        for (const auto& entry : requests) {
            sales::FulfillmentRequest request{entry.quantity, entry.available, entry.location_id, entry.location_name,
                                              entry.sublocation_id};
            auto same = std::find_if(by_product.begin(), by_product.end(),
                                     [&](const auto& e) { return e.first == entry.product_id; });
            if (same != by_product.end())
                same->second = request;
            else
                by_product.emplace_back(entry.product_id, request);
        }
        std::vector<sales::FulfillmentRow> core_rows;
        core_rows.reserve(rows.size());
        for (const auto& r : rows) core_rows.push_back(core_fulfillment_row(r));
        std::vector<DomainFulfillmentPlanLine> out;
        for (const auto& line : sales::plan_fulfillment(allow_negative_stock, by_product, core_rows))
            out.push_back({line.location_id, line.location_name, line.product_id, line.quantity, line.sublocation_id});
        return out;
    });
}

double domain_max_fulfillable_quantity(bool allow_negative_stock, double available, double remaining) {
    return infallible([&] { return sales::max_fulfillable_quantity(allow_negative_stock, available, remaining); });
}

std::string domain_sales_order_fulfillment_state(const DomainFulfillmentSalesOrder& order,
                                                 const std::vector<DomainFulfillmentProduct>& products,
                                                 const std::vector<DomainFulfillmentStockMovement>& movements) {
    return infallible([&] {
        return sales::sales_order_fulfillment_state(core_fulfillment_order(order), core_fulfillment_products(products),
                                                    fulfillment_movements(movements));
    });
}

std::vector<DomainReturnQuantityEntry> domain_ordered_quantity_by_product(
    const DomainFulfillmentSalesOrder& order, const std::vector<DomainFulfillmentProduct>& products) {
    return infallible([&] {
        return quantity_entries(
            sales::ordered_quantity_by_product(core_fulfillment_order(order), core_fulfillment_products(products)));
    });
}

std::vector<DomainReturnQuantityEntry> domain_fulfilled_quantity_by_product(
    const DomainFulfillmentSalesOrder& order, const std::vector<DomainFulfillmentStockMovement>& movements) {
    return infallible([&] {
        return quantity_entries(sales::fulfilled_quantity_by_product(order.id, fulfillment_movements(movements)));
    });
}

std::vector<DomainReservedOrderProduct> domain_reserved_quantity_by_product(
    const std::string& product_id, const std::vector<DomainAvailabilityOrder>& orders,
    const std::vector<DomainAvailabilityLine>& lines, const std::vector<DomainFulfillmentStockMovement>& movements) {
    namespace stock = orvik_core::stock;
    return infallible([&] {
        std::vector<stock::AvailabilityOrder> core_orders;
        core_orders.reserve(orders.size());
        for (const auto& o : orders) core_orders.push_back({o.id, o.status, o.number, o.notes});
        std::vector<stock::AvailabilityLine> core_lines;
        core_lines.reserve(lines.size());
        for (const auto& l : lines)
            core_lines.push_back({l.order_id, l.product_id, sales::quantity_of(l.quantity.into_json())});
        std::vector<DomainReservedOrderProduct> out;
        for (const auto& r :
             stock::reserved_quantity_by_product(product_id, core_orders, core_lines, fulfillment_movements(movements)))
            out.push_back({r.order_id, r.product_id, r.reserved});
        return out;
    });
}

std::vector<DomainFulfilmentSuggestion> domain_suggest_fulfilment_after_receipt(
    const std::vector<DomainBackorderReceipt>& receipts, const std::vector<DomainBackorderCandidate>& candidates,
    const std::vector<DomainOnHandTotal>& on_hand) {
    return infallible([&] {
        std::vector<sales::BackorderReceipt> core_receipts;
        core_receipts.reserve(receipts.size());
        for (const auto& r : receipts) core_receipts.push_back({r.product_id, r.location_id, r.quantity});
        std::vector<sales::BackorderCandidate> core_candidates;
        core_candidates.reserve(candidates.size());
        for (const auto& c : candidates)
            core_candidates.push_back(
                {core_backorder_order(c.order), backorder_lines(c.lines), fulfillment_movements(c.movements)});
        std::vector<DomainFulfilmentSuggestion> out;
        for (const auto& s :
             sales::suggest_fulfilment_after_receipt(core_receipts, core_candidates, on_hand_map(on_hand)))
            out.push_back({s.order_id, s.product_id, s.qty_now_fulfillable, s.fully_ready});
        return out;
    });
}

std::string domain_purchase_order_fulfillment_status(const std::string& purchase_order_id,
                                                     const std::vector<DomainPurchaseOrderLineProgress>& lines,
                                                     const std::vector<DomainPurchaseOrderMovement>& movements) {
    namespace purchasing = orvik_core::purchasing;
    return infallible([&] {
        std::vector<purchasing::PurchaseOrderLineProgress> progress;
        progress.reserve(lines.size());
        for (const auto& l : lines) progress.push_back({l.product_id, l.ordered, l.received});
        std::vector<purchasing::PurchaseOrderMovement> moves;
        moves.reserve(movements.size());
        for (const auto& m : movements) moves.push_back({m.kind, m.reference_id});
        return purchasing::purchase_order_fulfillment_status(purchase_order_id, progress, moves);
    });
}

}  // namespace orvik_bridge::api::domain
