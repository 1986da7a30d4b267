#pragma once
// Open tickets (unpaid till orders parked and resumed later), till receipts
// and online orders: small classifications the till, the order lists and the
// online-order queue ask many times over. The core computes every rule; the
// three sales-order classifications keep a process-wide memo of the answers,
// because list screens ask them for every row on every rebuild.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvik_domain/restaurant/restaurant_records.hpp"

namespace orvik_domain::tickets {

// The till's view of one open ticket, which is a restaurant order.
struct PosTicket {
    std::string id;
    std::string number;
    std::string ticketName;  // the order's "customer" text: the name the ticket is parked under
    std::string status;
    std::string openedAt;  // ISO-8601
    std::optional<std::string> tableId;
    std::vector<restaurant::RestaurantOrderLine> lines;

    // The lines whose quantity less cancelled quantity is above 0, each figure
    // read here: a number as itself, a text as a decimal number (0 when it
    // does not read), anything else as 0.
    std::int64_t activeLineCount() const;
    bool operator==(const PosTicket&) const = default;
};

// One cart line that resuming a ticket would give.
struct TicketCartLine {
    std::string productId;
    double quantity = 0;  // the summed net quantity of the product's lines

    bool operator==(const TicketCartLine&) const = default;
};

// The open counter tickets, latest opened first.
std::vector<PosTicket> openPosTickets(const std::vector<PosTicket>& tickets);
std::string ticketLabel(const PosTicket& ticket);
// The preset names no ticket uses yet, unchanged and in order.
std::vector<std::string> availableTicketNames(const std::vector<std::string>& names,
                                              const std::vector<PosTicket>& tickets);
std::vector<TicketCartLine> ticketCartLines(const PosTicket& ticket);

// Sales order classifications, memoised per argument tuple.
bool isPosSale(const std::string& number, const std::string& terms);
bool isPosReceipt(const std::string& number, const std::string& terms);
bool isOnlineRetailOrder(const std::string& number, const std::string& terms,
                         const std::optional<std::string>& customerReference = std::nullopt);

// One of "new", "accepted", "ready", "out_for_delivery", "done", "rejected".
std::string onlineOrderStage(const std::optional<std::string>& cancelledAt, const std::string& channel,
                             const std::optional<std::string>& closedAt,
                             const std::vector<restaurant::RestaurantKitchenItem>& kitchenItems,
                             const std::string& orderId, const std::optional<std::string>& sentAt,
                             const std::string& status);

// How many answers each memo holds, for tests of the bound.
struct TicketMemoSizes {
    std::size_t posSales = 0;
    std::size_t posReceipts = 0;
    std::size_t onlineRetailOrders = 0;
};
TicketMemoSizes ticketMemoSizes();

}  // namespace orvik_domain::tickets
