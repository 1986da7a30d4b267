#include "fulfilment/fulfilment_records.hpp"

#include "orvik_domain/availability/native_value.hpp"

namespace orvik_domain::fulfilment {

using availability::nativeJsValue;

core::DomainFulfillmentSalesOrder toDomainOrder(const FulfillmentSalesOrder& order) {
    core::DomainFulfillmentSalesOrder out{order.id, {}, order.status};
    out.lines.reserve(order.lines.size());
    for (const FulfillmentOrderLine& line : order.lines) {
        std::optional<std::string> source = line.sourceLocationId;
        if (source && source->empty()) source.reset();
        out.lines.push_back({line.id, line.productId, nativeJsValue(line.quantity), line.sku, source});
    }
    return out;
}

std::vector<core::DomainFulfillmentProduct> toDomainProducts(const std::vector<FulfillmentProduct>& products) {
    std::vector<core::DomainFulfillmentProduct> out;
    out.reserve(products.size());
    for (const FulfillmentProduct& product : products)
        out.push_back({product.id, product.name, product.sku, product.type});
    return out;
}

core::DomainFulfillmentRow toDomainRow(const FulfillmentRow& row) {
    return {row.available, row.fulfilled,   row.locationId, row.locationName, row.ordered,
            row.productId, row.productName, row.remaining,  row.sku};
}

FulfillmentRow fromDomainRow(const core::DomainFulfillmentRow& row) {
    return {row.available,    row.fulfilled, row.location_id, row.location_name, row.ordered, row.product_id,
            row.product_name, row.remaining, row.sku};
}

core::DomainBackorderOrder toDomainBackorderOrder(const BackorderOrder& order) {
    return {order.id, order.status, order.date, order.number, order.terms};
}

std::vector<core::DomainBackorderLine> toDomainBackorderLines(const std::vector<BackorderLine>& lines) {
    std::vector<core::DomainBackorderLine> out;
    out.reserve(lines.size());
    // The front never names a line's source location: availability is summed over all locations.
    for (const BackorderLine& line : lines) out.push_back({line.productId, nativeJsValue(line.quantity), std::nullopt});
    return out;
}

std::vector<core::DomainOnHandTotal> toDomainOnHand(const QuantityMap& onHand) {
    std::vector<core::DomainOnHandTotal> out;
    out.reserve(onHand.size());
    for (const auto& [key, quantity] : onHand) out.push_back({key, quantity});
    return out;
}

}  // namespace orvik_domain::fulfilment
