#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/text/js_number.hpp"
#include "orvik_core/pos/pos_open_tickets.hpp"

namespace pos = orvik_core::pos;

namespace {

pos::PosTicket ticket(const char* id, const char* status, const char* opened,
                      std::optional<std::string> table = std::nullopt, const char* customer = "") {
    return {id, std::string("POS-") + id, customer, status, opened, std::move(table), {}};
}

TEST(OpenTickets, LabelsAndList) {
    EXPECT_EQ(pos::ticket_label(ticket("1", "open", "", std::nullopt, "   ")), "POS-1");
    EXPECT_EQ(pos::ticket_label(ticket("1", "open", "", std::nullopt, " Table 4 ")), "Table 4");
    const std::vector<pos::PosTicket> tickets = {
        ticket("a", "open", "2024-05-01T10:00:00Z"), ticket("b", "Open", "2024-05-01T12:00:00Z"),
        ticket("c", "open", "2024-05-01T11:00:00Z"), ticket("d", "open", "2024-05-01T13:00:00Z", std::string("t1")),
        ticket("e", "open", "2024-05-01T10:00:00Z"), ticket("f", "closed", "2024-05-01T14:00:00Z")};
    EXPECT_EQ(pos::open_pos_ticket_indices(tickets), (std::vector<std::size_t>{2, 0, 4}));
    const auto open = pos::open_pos_tickets(tickets);
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0].id, "c");
}

TEST(OpenTickets, CartLinesAndNames) {
    pos::PosTicket t = ticket("1", "open", "");
    const auto q = [](const nlohmann::json& v) { return orvik_core::text::js_to_number(v, 0); };
    t.lines = {{"p1", q(3), q(3)},
               {"p2", q("2"), q(nullptr)},
               {"p3", q(1), q(0)},
               {"p2", q(1.5), q(0.5)},
               {"p4", q(-1), q(0)}};
    EXPECT_EQ(pos::ticket_cart_lines(t), (std::vector<pos::TicketCartLine>{{"p2", 3}, {"p3", 1}}));

    std::vector<pos::PosTicket> tickets = {ticket("1", "closed", "", std::nullopt, " table 1 ")};
    EXPECT_EQ(pos::available_ticket_names({"Table 1", "Bar", "Bar", " TABLE 1"}, tickets),
              (std::vector<std::string>{"Bar", "Bar"}));
    EXPECT_EQ(pos::available_ticket_names({"Table 1"}, {}), (std::vector<std::string>{"Table 1"}));
}

}  // namespace
