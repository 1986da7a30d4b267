// What may still come back on a sales order, how a return is cut to it,
// where the goods go back and how much may still be refunded.

#include "orvik_bridge/api/domain/returns.hpp"

#include <nlohmann/json.hpp>

#include "api/domain/domain_rules_reading.hpp"
#include "api/domain/frame_guard.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_core/sales/sales_order_returns.hpp"
#include "orvik_core/stock/return_locations.hpp"

namespace orvik_bridge::api::domain {

namespace sales = orvik_core::sales;

namespace {

sales::ReturnSalesOrder returns_order(const DomainReturnSalesOrder& order) {
    return {order.id, order.paid.into_json()};
}

std::vector<sales::ReturnOrderLine> returns_lines(const std::vector<DomainReturnOrderLine>& lines) {
    std::vector<sales::ReturnOrderLine> out;
    out.reserve(lines.size());
    for (const auto& l : lines) out.push_back({l.id, l.product_id, l.quantity, l.unit_factor, l.stocked});
    return out;
}

sales::ReturnStockMovement returns_movement(const DomainReturnStockMovement& m) {
    return {m.note, m.product_id, m.type, m.related_document_id, m.related_document_line_id, m.quantity.into_json()};
}

std::vector<sales::ReturnStockMovement> returns_movements(const std::vector<DomainReturnStockMovement>& movements) {
    std::vector<sales::ReturnStockMovement> out;
    out.reserve(movements.size());
    for (const auto& m : movements) out.push_back(returns_movement(m));
    return out;
}

std::vector<sales::ReturnCustomerPayment> returns_payments(const std::vector<DomainReturnCustomerPayment>& payments) {
    std::vector<sales::ReturnCustomerPayment> out;
    out.reserve(payments.size());
    for (const auto& p : payments) out.push_back({p.sales_order_id, p.amount.into_json()});
    return out;
}

sales::ReturnQuantities returns_room(const std::map<std::string, double>& room) {
    sales::ReturnQuantities out;
    for (const auto& [key, quantity] : room) out.set(key, quantity);
    return out;
}

template <class Entry>
std::vector<Entry> returns_entries(const sales::ReturnQuantities& quantities) {
    std::vector<Entry> out;
    out.reserve(quantities.size());
    for (const auto& [key, quantity] : quantities) out.push_back({key, quantity});
    return out;
}

// A located movement as the App writes it: every key may be missing, but a key
// that is there must hold its kind.
orvik_core::stock::LocatedMovement returns_located(const Record& r) {
    for (const char* key : {"id", "productId", "type", "locationId", "location", "createdAt"}) r.text_or_empty(key);
    r.optional_text("relatedDocumentId");
    r.optional_text("deletedAt");
    return orvik_core::stock::LocatedMovement::from_value(r.raw());
}

}  // namespace

std::vector<DomainReturnQuantityEntry> domain_returnable_by_product(
    const DomainReturnSalesOrder& order, const std::string& status, const std::vector<DomainReturnOrderLine>& lines,
    const std::vector<DomainReturnStockMovement>& movements) {
    return infallible([&] {
        return returns_entries<DomainReturnQuantityEntry>(sales::returnable_by_product(
            returns_order(order), status, returns_lines(lines), returns_movements(movements)));
    });
}

std::vector<DomainReturnLineEntry> domain_line_room(const DomainReturnSalesOrder& order, const std::string& status,
                                                    const std::vector<DomainReturnOrderLine>& lines,
                                                    const std::vector<DomainReturnStockMovement>& movements) {
    return infallible([&] {
        return returns_entries<DomainReturnLineEntry>(
            sales::line_room(returns_order(order), status, returns_lines(lines), returns_movements(movements)));
    });
}

std::vector<DomainReturnLineEntry> domain_returnable_by_line(const DomainReturnSalesOrder& order,
                                                             const std::string& status,
                                                             const std::vector<DomainReturnOrderLine>& lines,
                                                             const std::vector<DomainReturnStockMovement>& movements) {
    return infallible([&] {
        return returns_entries<DomainReturnLineEntry>(sales::returnable_by_line(
            returns_order(order), status, returns_lines(lines), returns_movements(movements)));
    });
}

std::vector<DomainReturnLineEntry> domain_returned_base_by_line(
    const DomainReturnSalesOrder& order, const std::vector<DomainReturnOrderLine>& lines,
    const std::vector<DomainReturnStockMovement>& movements) {
    return infallible([&] {
        return returns_entries<DomainReturnLineEntry>(
            sales::returned_base_by_line(returns_order(order), returns_lines(lines), returns_movements(movements)));
    });
}

std::vector<DomainReturnedTotalsEntry> domain_returned_totals_by_product(
    const DomainReturnSalesOrder& order, const std::vector<DomainReturnStockMovement>& movements) {
    return infallible([&] {
        std::vector<DomainReturnedTotalsEntry> out;
        for (const auto& [product_id, totals] :
             sales::returned_totals_by_product(returns_order(order), returns_movements(movements)))
            out.push_back({product_id, totals.discarded, totals.restocked, totals.returned});
        return out;
    });
}

std::vector<DomainReturnQuantityEntry> domain_reversible_returns_by_product(
    const DomainReturnSalesOrder& order, const std::vector<DomainReturnStockMovement>& movements) {
    return infallible([&] {
        return returns_entries<DomainReturnQuantityEntry>(
            sales::reversible_returns_by_product(returns_order(order), returns_movements(movements)));
    });
}

bool domain_is_return_reversal(const DomainReturnStockMovement& movement) {
    return infallible([&] { return sales::is_return_reversal(returns_movement(movement)); });
}

std::vector<DomainReturnPlanLine> domain_plan_return(const std::vector<DomainReturnRequestLine>& requests,
                                                     const std::map<std::string, double>& product_room,
                                                     const std::map<std::string, double>& line_room) {
    return infallible([&] {
        std::vector<sales::ReturnRequestLine> wanted;
        wanted.reserve(requests.size());
        for (const auto& r : requests)
            wanted.push_back({r.disposition, r.product_id, r.line_id, r.quantity.into_json()});
        const sales::ReturnQuantities products = returns_room(product_room);
        const sales::ReturnQuantities lines = returns_room(line_room);
        std::vector<DomainReturnPlanLine> out;
        for (const auto& p : sales::plan_return_by_line(wanted, products, line_room.empty() ? nullptr : &lines))
            out.push_back({p.disposition, p.product_id, p.quantity, p.line_id});
        return out;
    });
}

double domain_max_refundable_amount(const std::vector<DomainReturnCustomerPayment>& payments,
                                    const DomainReturnSalesOrder& order) {
    return infallible([&] { return sales::max_refundable_amount(returns_payments(payments), returns_order(order)); });
}

double domain_refunded_amount_for_order(const DomainReturnSalesOrder& order,
                                        const std::vector<DomainReturnCustomerPayment>& payments) {
    return infallible(
        [&] { return sales::refunded_amount_for_order(returns_order(order), returns_payments(payments)); });
}

std::string domain_allocate_return(const std::string& movements_json, const std::string& order_id,
                                   const std::string& product_id, double quantity) {
    return fallible([&] {
        // Two values for one key make a movement ambiguous: the reader refuses them.
        const nlohmann::json movements = orvik_common::json::parse(movements_json, orvik_common::json::Keys::Unique);
        const auto located = list_of(movements, "movements", returns_located);
        return orvik_core::stock::portions_text(
            orvik_core::stock::allocate_return(located, order_id, product_id, quantity));
    });
}

}  // namespace orvik_bridge::api::domain
