#include "orvik_domain/returns/sales_returns.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "orvik_bridge/api/domain/returns.hpp"
#include "orvik_domain/availability/native_value.hpp"
#include "orvik_native/entities/entities.hpp"
#include "support/json_answer.hpp"

namespace orvik_domain::returns {

namespace core = orvik_bridge::api::domain;
using availability::nativeJsValue;

namespace {

core::DomainReturnSalesOrder return_order_of(const ReturnSalesOrder& order) {
    return {order.id, nativeJsValue(order.total)};
}

std::vector<core::DomainReturnOrderLine> return_lines_of(const std::vector<ReturnOrderLine>& lines) {
    std::vector<core::DomainReturnOrderLine> out;
    out.reserve(lines.size());
    for (const ReturnOrderLine& line : lines)
        out.push_back({line.id, line.productId, line.quantity, line.unitFactor, line.stocked});
    return out;
}

std::vector<core::DomainReturnStockMovement> return_movements_of(const std::vector<ReturnStockMovement>& movements) {
    std::vector<core::DomainReturnStockMovement> out;
    out.reserve(movements.size());
    for (const ReturnStockMovement& movement : movements)
        out.push_back({movement.note.value_or(""), movement.productId, nativeJsValue(movement.qty),
                       movement.relatedDocumentId, movement.type, movement.relatedDocumentLineId});
    return out;
}

std::vector<core::DomainReturnCustomerPayment> return_payments_of(const std::vector<ReturnCustomerPayment>& payments) {
    std::vector<core::DomainReturnCustomerPayment> out;
    out.reserve(payments.size());
    for (const ReturnCustomerPayment& payment : payments)
        out.push_back({nativeJsValue(payment.amount), payment.salesOrderId});
    return out;
}

QuantityMap return_map_of(const std::vector<core::DomainReturnQuantityEntry>& entries) {
    QuantityMap out;
    out.reserve(entries.size());
    for (const core::DomainReturnQuantityEntry& entry : entries) out.emplace_back(entry.product_id, entry.quantity);
    return out;
}

QuantityMap return_map_of(const std::vector<core::DomainReturnLineEntry>& entries) {
    QuantityMap out;
    out.reserve(entries.size());
    for (const core::DomainReturnLineEntry& entry : entries) out.emplace_back(entry.line_id, entry.quantity);
    return out;
}

std::map<std::string, double> return_room_of(const QuantityMap& quantities) {
    std::map<std::string, double> out;
    for (const auto& [key, quantity] : quantities) out[key] = quantity;
    return out;
}

nlohmann::json return_optional_text(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json ReturnPlanLine::toJson() const {
    return {{"disposition", disposition}, {"productId", productId}, {"quantity", quantity}};
}

std::vector<ReturnPlanLine> planReturn(const QuantityMap& roomByOrderLine, const std::vector<ReturnRequestLine>& lines,
                                       const QuantityMap& returnableByProduct) {
    std::vector<core::DomainReturnRequestLine> requests;
    requests.reserve(lines.size());
    for (const ReturnRequestLine& line : lines)
        requests.push_back({line.disposition, line.productId, nativeJsValue(line.quantity), line.lineId});
    // The core lifts the per-line limit when it is handed no room at all.
    std::vector<ReturnPlanLine> out;
    for (const core::DomainReturnPlanLine& line :
         core::domain_plan_return(requests, return_room_of(returnableByProduct), return_room_of(roomByOrderLine)))
        out.push_back({line.disposition, line.product_id, line.quantity, line.line_id});
    return out;
}

QuantityMap returnableByProduct(const std::vector<ReturnOrderLine>& lines, const ReturnSalesOrder& order,
                                const std::string& orderStatus, const std::vector<ReturnStockMovement>& movements) {
    return return_map_of(core::domain_returnable_by_product(return_order_of(order), orderStatus, return_lines_of(lines),
                                                            return_movements_of(movements)));
}

QuantityMap returnableByLine(const std::vector<ReturnOrderLine>& lines, const ReturnSalesOrder& order,
                             const std::string& orderStatus, const std::vector<ReturnStockMovement>& movements) {
    return return_map_of(core::domain_returnable_by_line(return_order_of(order), orderStatus, return_lines_of(lines),
                                                         return_movements_of(movements)));
}

QuantityMap lineRoom(const std::vector<ReturnOrderLine>& lines, const ReturnSalesOrder& order,
                     const std::string& orderStatus, const std::vector<ReturnStockMovement>& movements) {
    return return_map_of(core::domain_line_room(return_order_of(order), orderStatus, return_lines_of(lines),
                                                return_movements_of(movements)));
}

QuantityMap returnedByOrderLine(const std::vector<ReturnOrderLine>& lines, const ReturnSalesOrder& order,
                                const std::vector<ReturnStockMovement>& movements) {
    return return_map_of(core::domain_returned_base_by_line(return_order_of(order), return_lines_of(lines),
                                                            return_movements_of(movements)));
}

double maxRefundableAmount(const std::vector<ReturnCustomerPayment>& payments, const ReturnSalesOrder& order) {
    return core::domain_max_refundable_amount(return_payments_of(payments), return_order_of(order));
}

double refundedAmountForOrder(const ReturnSalesOrder& order, const std::vector<ReturnCustomerPayment>& payments) {
    return core::domain_refunded_amount_for_order(return_order_of(order), return_payments_of(payments));
}

std::vector<ReturnPortion> allocateReturn(const std::vector<orvik_native::entities::StockMovementEntity>& movements,
                                          const std::string& orderId, const std::string& productId, double quantity) {
    nlohmann::json list = nlohmann::json::array();
    for (const orvik_native::entities::StockMovementEntity& movement : movements) {
        if (movement.relatedDocumentId() != orderId) continue;
        list.push_back({{"id", movement.id()},
                        {"productId", movement.productId()},
                        {"type", movement.type()},
                        {"qty", movement.qty()},
                        {"locationId", movement.locationId()},
                        {"location", movement.location()},
                        {"relatedDocumentId", return_optional_text(movement.relatedDocumentId())},
                        {"createdAt", movement.createdAt()},
                        {"deletedAt", return_optional_text(movement.deletedAt())}});
    }
    std::vector<ReturnPortion> out;
    for (const nlohmann::json& portion :
         support::decodeObjectList(core::domain_allocate_return(list.dump(), orderId, productId, quantity))) {
        const auto locationId = portion.find("locationId");
        const auto location = portion.find("location");
        const auto share = portion.find("quantity");
        if (locationId == portion.end() || !locationId->is_string() || location == portion.end() ||
            !location->is_string() || share == portion.end() || !share->is_number())
            throw std::invalid_argument("A return portion lacks its location or quantity.");
        out.push_back({locationId->get<std::string>(), location->get<std::string>(), share->get<double>()});
    }
    return out;
}

}  // namespace orvik_domain::returns
