#include "orvik_bridge/api/domain/tickets.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"

namespace {

using namespace orvik_bridge::api::domain;
using TicketIndices = std::vector<std::int64_t>;

DomainPosTicket tickets_ticket(const std::string& id, const std::string& status, const std::string& opened,
                               std::optional<std::string> table = std::nullopt, const std::string& customer = "") {
    return {id, "POS-" + id, customer, status, opened, std::move(table), {}};
}

const domain_walk::WalkGroup kTicketsWalk{
    "tickets", [] {
        const DomainJsValue nan_number{"number", std::numeric_limits<double>::quiet_NaN(), std::nullopt};
        const DomainPosTicket odd{"", "", "", "", "", std::nullopt, {{"", nan_number, {"bool", std::nullopt, "x"}}}};
        return std::vector<domain_walk::WalkCase>{
            {"domain_available_ticket_names", [] { return domain_available_ticket_names({}, {{}}).empty(); }},
            {"domain_open_pos_ticket_indices", [odd] { return domain_open_pos_ticket_indices({odd}).empty(); }},
            {"domain_open_pos_tickets", [odd] { return domain_open_pos_tickets({odd}).empty(); }},
            {"domain_ticket_cart_lines", [odd] { return domain_ticket_cart_lines(odd).empty(); }},
            {"domain_ticket_label", [odd] { return domain_ticket_label(odd) == ""; }},
        };
    }};

TEST(TicketsTest, OpenCounterTicketsLatestFirst) {
    const std::vector<DomainPosTicket> tickets{
        tickets_ticket("a", "open", "2026-05-01T10:00:00Z"),
        tickets_ticket("b", "Open", "2026-05-01T12:00:00Z"),
        tickets_ticket("c", "open", "2026-05-01T11:00:00Z"),
        tickets_ticket("d", "open", "2026-05-01T13:00:00Z", std::string("table-1")),
        tickets_ticket("e", "open", "2026-05-01T10:00:00Z"),
        tickets_ticket("f", "closed", "2026-05-01T14:00:00Z"),
        tickets_ticket("g", "open", ""),
    };
    EXPECT_EQ(domain_open_pos_ticket_indices(tickets), (TicketIndices{2, 0, 4, 6}));
    const auto open = domain_open_pos_tickets(tickets);
    ASSERT_EQ(open.size(), 4u);
    EXPECT_EQ(open[0], tickets[2]);
    EXPECT_EQ(open[1], tickets[0]);
    EXPECT_EQ(open[2], tickets[4]);
    EXPECT_EQ(open[3], tickets[6]);
    EXPECT_TRUE(domain_open_pos_tickets({}).empty());
    EXPECT_TRUE(domain_open_pos_ticket_indices({}).empty());
}

TEST(TicketsTest, ListedTicketsAreCopiesOfTheGivenRecords) {
    // A quantity typed as text stays text on the way back.
    DomainPosTicket parked = tickets_ticket("a", "open", "2026-05-01T10:00:00Z", std::nullopt, " Bar 3 ");
    parked.lines = {{"p1", DomainJsValue::of_text("3"), DomainJsValue{}}};
    EXPECT_EQ(domain_open_pos_tickets({parked}), std::vector<DomainPosTicket>{parked});
}

TEST(TicketsTest, LabelIsTheTrimmedNameElseTheNumber) {
    EXPECT_EQ(domain_ticket_label(tickets_ticket("1", "open", "", std::nullopt, "  Bar 3 \t")), "Bar 3");
    EXPECT_EQ(domain_ticket_label(tickets_ticket("1", "open", "", std::nullopt, "   ")), "POS-1");
    EXPECT_EQ(domain_ticket_label(tickets_ticket("1", "open", "", std::nullopt, "")), "POS-1");
}

TEST(TicketsTest, AvailableNamesSkipThoseInUseWhateverTheStatus) {
    const std::vector<DomainPosTicket> tickets{tickets_ticket("1", "open", "", std::nullopt, " BAR 3"),
                                               tickets_ticket("2", "paid", "", std::nullopt, "table 9 ")};
    EXPECT_EQ(domain_available_ticket_names({"Table 1", "bar 3", "Bar 4", " Table 9", "Bar 4"}, tickets),
              (std::vector<std::string>{"Table 1", "Bar 4", "Bar 4"}));
    EXPECT_EQ(domain_available_ticket_names({" Table 1 "}, {}), (std::vector<std::string>{" Table 1 "}));
    EXPECT_TRUE(domain_available_ticket_names({}, tickets).empty());
}

TEST(TicketsTest, CartSumsWhatIsLeftPerProduct) {
    DomainPosTicket t = tickets_ticket("1", "open", "");
    t.lines = {
        {"A", DomainJsValue::of_number(2), DomainJsValue::of_number(0)},
        {"B", DomainJsValue::of_number(1), DomainJsValue::of_number(1)},
        {"A", DomainJsValue::of_text("3"), DomainJsValue::of_number(1)},
        {"C", DomainJsValue::of_text("two"), DomainJsValue{}},
        {"", DomainJsValue::of_number(1.5), DomainJsValue{"string", std::nullopt, std::nullopt}},
        {"D", DomainJsValue::of_number(1), DomainJsValue::of_number(-1)},
    };
    EXPECT_EQ(domain_ticket_cart_lines(t), (std::vector<DomainTicketCartLine>{{"A", 4}, {"", 1.5}, {"D", 2}}));
    EXPECT_TRUE(domain_ticket_cart_lines(tickets_ticket("2", "open", "")).empty());
}

}  // namespace
