#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/js_number.hpp"
#include "orvik_core/pos_open_tickets.hpp"
#include "orvik_core/quote_conversion.hpp"

namespace pt = orvik_core::pos_open_tickets;
namespace qc = orvik_core::quote_conversion;

namespace {

pt::PosTicket ticket(const char* id, const char* status, const char* opened, std::optional<std::string> table = std::nullopt,
                     const char* customer = "") {
    return {id, std::string("POS-") + id, customer, status, opened, std::move(table), {}};
}

TEST(OpenTickets, LabelsAndList) {
    EXPECT_EQ(pt::ticket_label(ticket("1", "open", "", std::nullopt, "   ")), "POS-1");
    EXPECT_EQ(pt::ticket_label(ticket("1", "open", "", std::nullopt, " Table 4 ")), "Table 4");
    const std::vector<pt::PosTicket> tickets = {
        ticket("a", "open", "2024-05-01T10:00:00Z"),     ticket("b", "Open", "2024-05-01T12:00:00Z"),
        ticket("c", "open", "2024-05-01T11:00:00Z"),     ticket("d", "open", "2024-05-01T13:00:00Z", std::string("t1")),
        ticket("e", "open", "2024-05-01T10:00:00Z"),     ticket("f", "closed", "2024-05-01T14:00:00Z")};
    EXPECT_EQ(pt::open_pos_ticket_indices(tickets), (std::vector<std::size_t>{2, 0, 4}));
    const auto open = pt::open_pos_tickets(tickets);
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0].id, "c");
}

TEST(OpenTickets, CartLinesAndNames) {
    pt::PosTicket t = ticket("1", "open", "");
    const auto q = [](const nlohmann::json& v) { return orvik_core::js_number::js_to_number(v, 0); };
    t.lines = {{"p1", q(3), q(3)}, {"p2", q("2"), q(nullptr)}, {"p3", q(1), q(0)}, {"p2", q(1.5), q(0.5)}, {"p4", q(-1), q(0)}};
    EXPECT_EQ(pt::ticket_cart_lines(t), (std::vector<pt::TicketCartLine>{{"p2", 3}, {"p3", 1}}));

    std::vector<pt::PosTicket> tickets = {ticket("1", "closed", "", std::nullopt, " table 1 ")};
    EXPECT_EQ(pt::available_ticket_names({"Table 1", "Bar", "Bar", " TABLE 1"}, tickets), (std::vector<std::string>{"Bar", "Bar"}));
    EXPECT_EQ(pt::available_ticket_names({"Table 1"}, {}), (std::vector<std::string>{"Table 1"}));
}

qc::ConvertibleQuote quote(const char* status, std::size_t lines, const char* remarks = "") {
    qc::ConvertibleQuote q;
    q.id = "q1";
    q.number = "Q-1";
    q.status = status;
    q.customer_id = "c1";
    q.customer = "Amina";
    q.remarks = remarks;
    q.total = orvik_core::js_number::js_to_number("1,500", 0);
    q.line_count = lines;
    return q;
}

TEST(QuoteConversion, Plans) {
    EXPECT_EQ(std::get<qc::Refused>(qc::plan_quote_conversion(std::nullopt, {})).reason, "missing");
    EXPECT_EQ(std::get<qc::Refused>(qc::plan_quote_conversion(quote("expired", 2), {})).reason, "status");
    EXPECT_EQ(std::get<qc::Refused>(qc::plan_quote_conversion(quote("cancelled", 0), {})).reason, "status");
    EXPECT_EQ(std::get<qc::Refused>(qc::plan_quote_conversion(quote("sent", 0), {})).reason, "empty");
    EXPECT_TRUE(std::holds_alternative<qc::ToConvert>(qc::plan_quote_conversion(quote("Expired", 1), {})));

    EXPECT_EQ(qc::quote_conversion_note("Q-1"), "Converted from Q-1");
    const auto done = qc::plan_quote_conversion(quote("sent", 1), {{"o1", "misc"}, {"o2", "Converted from Q-10. rush"}, {"o3", "Converted from Q-1"}});
    EXPECT_EQ(std::get<qc::AlreadyConverted>(done).order_id, "o2");

    const auto plain = std::get<qc::ToConvert>(qc::plan_quote_conversion(quote("sent", 1), {{"o1", "converted from q-1"}}));
    EXPECT_EQ(plain.remarks, "Converted from Q-1");
    EXPECT_EQ(plain.total, 1500);
    EXPECT_EQ(plain.subtotal, 0);
    EXPECT_EQ(plain.quote_status, "accepted");
    EXPECT_EQ(plain.order_status, "open");
    EXPECT_EQ(plain.terms, "Due on receipt");
    EXPECT_EQ(plain.customer, "Amina");
    EXPECT_EQ(std::get<qc::ToConvert>(qc::plan_quote_conversion(quote("sent", 1, " call first"), {})).remarks,
              "Converted from Q-1.  call first");
}

}  // namespace
