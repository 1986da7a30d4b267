// Open ticket operations over the core's ticket rules.

#include "orvik_bridge/api/domain/tickets.hpp"

#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "orvik_core/pos/pos_open_tickets.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_bridge::api::domain {

namespace pos = orvik_core::pos;

namespace {

double tickets_quantity(const DomainJsValue& value) { return orvik_core::text::js_to_number(value.into_json(), 0); }

pos::PosTicket pos_ticket(const DomainPosTicket& t) {
    pos::PosTicket out{t.id, t.number, t.customer, t.status, t.opened_at, t.table_id, {}};
    out.lines.reserve(t.lines.size());
    for (const auto& line : t.lines)
        out.lines.push_back(
            {line.product_id, tickets_quantity(line.quantity), tickets_quantity(line.cancelled_quantity)});
    return out;
}

std::vector<pos::PosTicket> pos_tickets(const std::vector<DomainPosTicket>& tickets) {
    std::vector<pos::PosTicket> out;
    out.reserve(tickets.size());
    for (const auto& t : tickets) out.push_back(pos_ticket(t));
    return out;
}

}  // namespace

std::vector<DomainPosTicket> domain_open_pos_tickets(const std::vector<DomainPosTicket>& tickets) {
    // Copies of the given records: a quantity typed as text comes back as text.
    return infallible([&] {
        std::vector<DomainPosTicket> out;
        for (std::size_t i : pos::open_pos_ticket_indices(pos_tickets(tickets))) out.push_back(tickets[i]);
        return out;
    });
}

std::vector<std::int64_t> domain_open_pos_ticket_indices(const std::vector<DomainPosTicket>& tickets) {
    return infallible([&] {
        const auto positions = pos::open_pos_ticket_indices(pos_tickets(tickets));
        return std::vector<std::int64_t>(positions.begin(), positions.end());
    });
}

std::string domain_ticket_label(const DomainPosTicket& ticket) {
    return infallible([&] { return pos::ticket_label(pos_ticket(ticket)); });
}

std::vector<std::string> domain_available_ticket_names(const std::vector<std::string>& names,
                                                       const std::vector<DomainPosTicket>& tickets) {
    return infallible([&] { return pos::available_ticket_names(names, pos_tickets(tickets)); });
}

std::vector<DomainTicketCartLine> domain_ticket_cart_lines(const DomainPosTicket& ticket) {
    return infallible([&] {
        std::vector<DomainTicketCartLine> out;
        for (const auto& line : pos::ticket_cart_lines(pos_ticket(ticket)))
            out.push_back({line.product_id, line.quantity});
        return out;
    });
}

}  // namespace orvik_bridge::api::domain
