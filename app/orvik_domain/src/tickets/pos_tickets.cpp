#include "orvik_domain/tickets/pos_tickets.hpp"

#include <functional>

#include "orvik_bridge/api/domain/restaurant.hpp"
#include "orvik_bridge/api/domain/tickets.hpp"
#include "orvik_bridge/api/domain/till.hpp"
#include "orvik_common/number/number_text.hpp"
#include "orvik_domain/memo/bounded_memo.hpp"

namespace orvik_domain::tickets {

namespace {

namespace core = orvik_bridge::api::domain;

struct OrderClassKey {
    std::string number;
    std::string terms;
    std::optional<std::string> customerReference;

    bool operator==(const OrderClassKey&) const = default;
};

struct OrderClassKeyHash {
    std::size_t operator()(const OrderClassKey& key) const {
        const std::hash<std::string> text;
        std::size_t seed = text(key.number);
        seed ^= text(key.terms) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        if (key.customerReference)
            seed ^= text(*key.customerReference) + 0x7f4a7c159e3779b9ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};

using OrderClassMemo = memo::BoundedMemo<OrderClassKey, bool, OrderClassKeyHash>;

OrderClassMemo& posSaleMemo() {
    static OrderClassMemo memo;
    return memo;
}

OrderClassMemo& posReceiptMemo() {
    static OrderClassMemo memo;
    return memo;
}

OrderClassMemo& onlineRetailMemo() {
    static OrderClassMemo memo;
    return memo;
}

core::DomainPosTicket ticketToCore(const PosTicket& ticket) {
    core::DomainPosTicket converted{
        ticket.id, ticket.number, ticket.ticketName, ticket.status, ticket.openedAt, ticket.tableId, {}};
    converted.lines.reserve(ticket.lines.size());
    for (const auto& line : ticket.lines)
        converted.lines.push_back({line.productId, availability::nativeJsValue(line.quantity),
                                   availability::nativeJsValue(line.cancelledQuantity)});
    return converted;
}

std::vector<core::DomainPosTicket> ticketsToCore(const std::vector<PosTicket>& tickets) {
    std::vector<core::DomainPosTicket> converted;
    converted.reserve(tickets.size());
    for (const auto& ticket : tickets) converted.push_back(ticketToCore(ticket));
    return converted;
}

// The ticket list's own reading of a figure.
double ticketFigure(const availability::LooseValue& value) {
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value))
        return orvik_common::number::ecma_parse_number(*text).value_or(0);
    return 0;
}

}  // namespace

std::int64_t PosTicket::activeLineCount() const {
    std::int64_t count = 0;
    for (const auto& line : lines)
        if (ticketFigure(line.quantity) - ticketFigure(line.cancelledQuantity) > 0) ++count;
    return count;
}

std::vector<PosTicket> openPosTickets(const std::vector<PosTicket>& tickets) {
    std::vector<PosTicket> open;
    for (const auto index : core::domain_open_pos_ticket_indices(ticketsToCore(tickets)))
        open.push_back(tickets.at(static_cast<std::size_t>(index)));
    return open;
}

std::string ticketLabel(const PosTicket& ticket) {
    // The label reads only the name and number: the lines need not cross.
    core::DomainPosTicket converted;
    converted.number = ticket.number;
    converted.customer = ticket.ticketName;
    return core::domain_ticket_label(converted);
}

std::vector<std::string> availableTicketNames(const std::vector<std::string>& names,
                                              const std::vector<PosTicket>& tickets) {
    return core::domain_available_ticket_names(names, ticketsToCore(tickets));
}

std::vector<TicketCartLine> ticketCartLines(const PosTicket& ticket) {
    std::vector<TicketCartLine> lines;
    for (const auto& line : core::domain_ticket_cart_lines(ticketToCore(ticket)))
        lines.push_back({line.product_id, line.quantity});
    return lines;
}

bool isPosSale(const std::string& number, const std::string& terms) {
    return posSaleMemo().getOrCompute({number, terms, std::nullopt}, [](const OrderClassKey& key) {
        return core::domain_is_pos_sale(key.number, key.terms);
    });
}

bool isPosReceipt(const std::string& number, const std::string& terms) {
    return posReceiptMemo().getOrCompute({number, terms, std::nullopt}, [](const OrderClassKey& key) {
        return core::domain_is_pos_receipt(key.number, key.terms);
    });
}

bool isOnlineRetailOrder(const std::string& number, const std::string& terms,
                         const std::optional<std::string>& customerReference) {
    return onlineRetailMemo().getOrCompute({number, terms, customerReference}, [](const OrderClassKey& key) {
        return core::domain_is_online_retail_order(key.number, key.terms, key.customerReference);
    });
}

std::string onlineOrderStage(const std::optional<std::string>& cancelledAt, const std::string& channel,
                             const std::optional<std::string>& closedAt,
                             const std::vector<restaurant::RestaurantKitchenItem>& kitchenItems,
                             const std::string& orderId, const std::optional<std::string>& sentAt,
                             const std::string& status) {
    std::vector<core::DomainRestaurantKitchenItem> items;
    items.reserve(kitchenItems.size());
    for (const auto& item : kitchenItems)
        items.push_back({item.id, item.restaurantOrderId, item.status, item.cancelledAt});
    return core::domain_online_order_stage(orderId, channel, status, sentAt, closedAt, cancelledAt, items);
}

TicketMemoSizes ticketMemoSizes() { return {posSaleMemo().size(), posReceiptMemo().size(), onlineRetailMemo().size()}; }

}  // namespace orvik_domain::tickets
