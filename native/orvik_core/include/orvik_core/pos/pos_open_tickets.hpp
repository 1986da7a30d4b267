#pragma once
// Parked till sales ("open tickets"): their labels, the open counter list,
// the cart lines a resumed ticket restores, and preset names still free.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::pos {

// Quantities arrive as JSON values; read them with js_to_number (fallback 0).
struct TicketLine {
    std::string product_id;
    double quantity = 0;
    double cancelled_quantity = 0;
};

struct PosTicket {
    std::string id;
    std::string number;
    std::string customer;
    std::string status;
    std::string opened_at;
    std::optional<std::string> table_id;
    std::vector<TicketLine> lines;
};

struct TicketCartLine {
    std::string product_id;
    double quantity = 0;
    bool operator==(const TicketCartLine&) const = default;
};

std::string ticket_label(const PosTicket& ticket);
// Positions of the open counter tickets in the input, newest first.
std::vector<std::size_t> open_pos_ticket_indices(const std::vector<PosTicket>& tickets);
std::vector<PosTicket> open_pos_tickets(const std::vector<PosTicket>& tickets);
std::vector<TicketCartLine> ticket_cart_lines(const PosTicket& ticket);
std::vector<std::string> available_ticket_names(const std::vector<std::string>& names,
                                                const std::vector<PosTicket>& tickets);

}  // namespace orvik_core::pos
