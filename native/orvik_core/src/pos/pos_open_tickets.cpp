#include "orvik_core/pos/pos_open_tickets.hpp"

#include <algorithm>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::pos {

namespace {

std::string name_form(std::string_view text) { return text::lower(text::trim_white_space(text)); }

}  // namespace

std::string ticket_label(const PosTicket& ticket) {
    std::string name = text::trim_white_space(ticket.customer);
    return name.empty() ? ticket.number : name;
}

std::vector<std::size_t> open_pos_ticket_indices(const std::vector<PosTicket>& tickets) {
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < tickets.size(); ++i)
        if (tickets[i].status == "open" && !tickets[i].table_id) chosen.push_back(i);
    std::stable_sort(chosen.begin(), chosen.end(), [&](std::size_t a, std::size_t b) {
        return text::utf16_units(tickets[a].opened_at) > text::utf16_units(tickets[b].opened_at);
    });
    return chosen;
}

std::vector<PosTicket> open_pos_tickets(const std::vector<PosTicket>& tickets) {
    std::vector<PosTicket> out;
    for (std::size_t i : open_pos_ticket_indices(tickets)) out.push_back(tickets[i]);
    return out;
}

std::vector<TicketCartLine> ticket_cart_lines(const PosTicket& ticket) {
    std::vector<TicketCartLine> out;
    for (const auto& line : ticket.lines) {
        const double q = line.quantity - line.cancelled_quantity;
        if (!(q > 0)) continue;
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const TicketCartLine& c) { return c.product_id == line.product_id; });
        if (it == out.end()) {
            out.push_back({line.product_id, q});
        } else {
            it->quantity += q;
        }
    }
    return out;
}

std::vector<std::string> available_ticket_names(const std::vector<std::string>& names,
                                                const std::vector<PosTicket>& tickets) {
    std::vector<std::string> used;
    for (const auto& t : tickets) used.push_back(name_form(t.customer));
    std::vector<std::string> out;
    for (const auto& n : names)
        if (std::find(used.begin(), used.end(), name_form(n)) == used.end()) out.push_back(n);
    return out;
}

}  // namespace orvik_core::pos
