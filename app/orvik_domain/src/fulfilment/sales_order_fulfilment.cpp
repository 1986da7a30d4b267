#include "orvik_domain/fulfilment/sales_order_fulfilment.hpp"

#include <nlohmann/json.hpp>

#include "availability/movement_record.hpp"
#include "fulfilment/fulfilment_records.hpp"

namespace orvik_domain::fulfilment {

using availability::toDomainMovements;

namespace {

nlohmann::json fulfilment_optional_text(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json FulfillmentRow::toJson() const {
    return {{"available", available},       {"fulfilled", fulfilled}, {"locationId", locationId},
            {"locationName", locationName}, {"ordered", ordered},     {"productId", productId},
            {"productName", productName},   {"remaining", remaining}, {"sku", sku}};
}

nlohmann::json FulfillmentPlanLine::toJson() const {
    return {{"locationId", locationId},
            {"locationName", locationName},
            {"productId", productId},
            {"quantity", quantity},
            {"sublocationId", fulfilment_optional_text(sublocationId)}};
}

nlohmann::json BackorderRow::toJson() const {
    return {{"productId", productId},
            {"ordered", ordered},
            {"picked", picked},
            {"open", open},
            {"availableAtSource", availableAtSource},
            {"locationId", fulfilment_optional_text(locationId)},
            {"backordered", backordered}};
}

nlohmann::json FulfilmentSuggestion::toJson() const {
    return {{"orderId", orderId},
            {"productId", productId},
            {"qtyNowFulfillable", qtyNowFulfillable},
            {"fullyReady", fullyReady}};
}

std::vector<FulfillmentRow> buildFulfillmentRows(const std::vector<FulfillmentLocation>& locations,
                                                 const FulfillmentSalesOrder& order,
                                                 const std::vector<FulfillmentProduct>& products,
                                                 const FulfillmentSettings& settings,
                                                 const std::vector<FulfillmentStockMovement>& movements) {
    std::vector<core::DomainFulfillmentLocation> coreLocations;
    coreLocations.reserve(locations.size());
    for (const FulfillmentLocation& location : locations) coreLocations.push_back({location.id, location.name});
    std::vector<FulfillmentRow> out;
    for (const core::DomainFulfillmentRow& row :
         core::domain_build_fulfillment_rows(coreLocations, toDomainOrder(order), toDomainProducts(products),
                                             settings.defaultLocationId, toDomainMovements(movements)))
        out.push_back(fromDomainRow(row));
    return out;
}

std::string salesOrderFulfillmentState(const FulfillmentSalesOrder& order,
                                       const std::vector<FulfillmentProduct>& products,
                                       const std::vector<FulfillmentStockMovement>& movements) {
    return core::domain_sales_order_fulfillment_state(toDomainOrder(order), toDomainProducts(products),
                                                      toDomainMovements(movements));
}

std::vector<FulfillmentPlanLine> planFulfillment(bool allowNegativeStock,
                                                 const std::map<std::string, FulfillmentRequest>& requests,
                                                 const std::vector<FulfillmentRow>& rows) {
    std::vector<core::DomainFulfillmentRequestEntry> entries;
    entries.reserve(requests.size());
    for (const auto& [productId, request] : requests)
        entries.push_back({productId, request.quantity, request.available, request.locationId, request.locationName,
                           request.sublocationId});
    std::vector<core::DomainFulfillmentRow> coreRows;
    coreRows.reserve(rows.size());
    for (const FulfillmentRow& row : rows) coreRows.push_back(toDomainRow(row));
    std::vector<FulfillmentPlanLine> out;
    for (const core::DomainFulfillmentPlanLine& line :
         core::domain_plan_fulfillment(allowNegativeStock, entries, coreRows))
        out.push_back({line.location_id, line.location_name, line.product_id, line.quantity, line.sublocation_id});
    return out;
}

std::vector<BackorderRow> backorderRows(const std::vector<BackorderLine>& lines, const QuantityMap& onHand,
                                        const BackorderOrder& order,
                                        const std::vector<FulfillmentStockMovement>& movements) {
    std::vector<BackorderRow> out;
    for (const core::DomainBackorderRow& row :
         core::domain_backorder_rows(toDomainBackorderOrder(order), toDomainBackorderLines(lines),
                                     toDomainMovements(movements), toDomainOnHand(onHand)))
        out.push_back({row.product_id, row.ordered, row.picked, row.open, row.available_at_source, row.location_id,
                       row.backordered});
    return out;
}

std::string orderBackorderState(const std::vector<BackorderLine>& lines, const QuantityMap& onHand,
                                const BackorderOrder& order, const std::vector<FulfillmentStockMovement>& movements) {
    return core::domain_order_backorder_state(toDomainBackorderOrder(order), toDomainBackorderLines(lines),
                                              toDomainMovements(movements), toDomainOnHand(onHand));
}

std::vector<FulfilmentSuggestion> suggestFulfilmentAfterReceipt(const QuantityMap& onHand,
                                                                const std::vector<BackorderCandidate>& candidates,
                                                                const std::vector<BackorderReceipt>& receipts) {
    std::vector<core::DomainBackorderReceipt> coreReceipts;
    coreReceipts.reserve(receipts.size());
    for (const BackorderReceipt& receipt : receipts)
        coreReceipts.push_back({receipt.productId, receipt.locationId, receipt.quantity});
    std::vector<core::DomainBackorderCandidate> coreCandidates;
    coreCandidates.reserve(candidates.size());
    for (const BackorderCandidate& candidate : candidates)
        coreCandidates.push_back({toDomainBackorderOrder(candidate.order), toDomainBackorderLines(candidate.lines),
                                  toDomainMovements(candidate.movements)});
    std::vector<FulfilmentSuggestion> out;
    for (const core::DomainFulfilmentSuggestion& suggestion :
         core::domain_suggest_fulfilment_after_receipt(coreReceipts, coreCandidates, toDomainOnHand(onHand)))
        out.push_back(
            {suggestion.order_id, suggestion.product_id, suggestion.qty_now_fulfillable, suggestion.fully_ready});
    return out;
}

}  // namespace orvik_domain::fulfilment
