#pragma once
// Open tickets: unpaid till orders parked and resumed later. Which of them the
// till lists and in what order, the label a ticket shows, the names still free
// for a new ticket, and the cart a resumed ticket puts back. None can fail.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_bridge::api::domain {

struct DomainTicketLine {
    std::string product_id;
    DomainJsValue quantity;            // ordered
    DomainJsValue cancelled_quantity;  // cancelled from the line

    bool operator==(const DomainTicketLine&) const = default;
};

// A ticket as the App reads it from a restaurant order row.
struct DomainPosTicket {
    std::string id;
    std::string number;
    std::string customer;                 // the name typed for the ticket or the customer's; may be empty
    std::string status;                   // "open" while parked
    std::string opened_at;                // ISO-8601 UTC
    std::optional<std::string> table_id;  // absent for a bar or takeaway ticket
    std::vector<DomainTicketLine> lines;

    bool operator==(const DomainPosTicket&) const = default;
};

struct DomainTicketCartLine {
    std::string product_id;
    double quantity = 0;  // still on the ticket

    bool operator==(const DomainTicketCartLine&) const = default;
};

// Copies of the open counter tickets (status exactly "open", no table), in
// listing order: latest opened first, ties in input order.
std::vector<DomainPosTicket> domain_open_pos_tickets(const std::vector<DomainPosTicket>& tickets);
// The same selection as positions in tickets.
std::vector<std::int64_t> domain_open_pos_ticket_indices(const std::vector<DomainPosTicket>& tickets);
// The trimmed customer text, else the number.
std::string domain_ticket_label(const DomainPosTicket& ticket);
// The names, unchanged and in order, that no ticket's customer text already
// uses (trimmed, letter case ignored).
std::vector<std::string> domain_available_ticket_names(const std::vector<std::string>& names,
                                                       const std::vector<DomainPosTicket>& tickets);
// Quantity less cancelled per line, summed per product in first-seen order;
// lines with nothing left are skipped.
std::vector<DomainTicketCartLine> domain_ticket_cart_lines(const DomainPosTicket& ticket);

}  // namespace orvik_bridge::api::domain
