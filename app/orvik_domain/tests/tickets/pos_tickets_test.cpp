#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvik_bridge/api/domain/restaurant.hpp"
#include "orvik_bridge/api/domain/tickets.hpp"
#include "orvik_bridge/api/domain/till.hpp"
#include "orvik_domain/tickets/pos_tickets.hpp"

namespace orvik_domain::tickets {
namespace {

namespace core = orvik_bridge::api::domain;
using availability::LooseValue;
using restaurant::RestaurantKitchenItem;
using restaurant::RestaurantOrderLine;

RestaurantOrderLine ticketLine(std::string product, LooseValue quantity, LooseValue cancelled) {
    RestaurantOrderLine line;
    line.id = "l-" + product;
    line.productId = std::move(product);
    line.quantity = std::move(quantity);
    line.cancelledQuantity = std::move(cancelled);
    return line;
}

struct TicketFixture {
    std::vector<PosTicket> tickets = {
        {"t-1",
         "RO-1",
         "Bar 2 ",
         "open",
         "2026-03-01T08:00:00.000Z",
         std::nullopt,
         {ticketLine("p-1", 2.0, 1.0), ticketLine("p-1", 3.0, 0.0), ticketLine("p-2", 1.0, 1.0)}},
        {"t-2",
         "RO-2",
         "   ",
         "open",
         "2026-03-01T09:00:00.000Z",
         std::nullopt,
         {ticketLine("p-3", std::string("2"), std::monostate{}), ticketLine("p-4", std::string("x"), 0.0)}},
        {"t-3", "RO-3", "Table", "open", "2026-03-01T10:00:00.000Z", "table-1", {ticketLine("p-1", 1.0, 0.0)}},
        {"t-4",
         "RO-4",
         "Window",
         "open",
         "2026-03-01T09:00:00.000Z",
         std::nullopt,
         {ticketLine("p-5", std::string(" 1.5 "), std::string("0.5"))}},
        {"t-5", "RO-5", "Closed", "closed", "2026-03-01T11:00:00.000Z", std::nullopt, {}},
        {"t-6", "RO-6", "Capital", "Open", "2026-03-01T12:00:00.000Z", std::nullopt, {}},
    };

    static core::DomainPosTicket toCore(const PosTicket& t) {
        core::DomainPosTicket out{t.id, t.number, t.ticketName, t.status, t.openedAt, t.tableId, {}};
        for (const auto& l : t.lines)
            out.lines.push_back({l.productId, availability::nativeJsValue(l.quantity),
                                 availability::nativeJsValue(l.cancelledQuantity)});
        return out;
    }
    std::vector<core::DomainPosTicket> coreTickets() const {
        std::vector<core::DomainPosTicket> out;
        for (const auto& t : tickets) out.push_back(toCore(t));
        return out;
    }
};

TEST(PosTicketsTest, TicketFrontsAreTheCoreAnswers) {
    const TicketFixture f;
    const auto open = openPosTickets(f.tickets);
    std::vector<std::string> openIds;
    for (const auto& t : open) openIds.push_back(t.id);
    std::vector<std::string> coreIds;
    for (const auto i : core::domain_open_pos_ticket_indices(f.coreTickets()))
        coreIds.push_back(f.tickets[static_cast<std::size_t>(i)].id);
    EXPECT_EQ(openIds, coreIds);
    EXPECT_EQ(openIds, (std::vector<std::string>{"t-2", "t-4", "t-1"}))
        << "a table ticket is not open at the till; equal opening times keep their order";
    EXPECT_EQ(open.front(), f.tickets[1]) << "the caller's tickets come back whole";

    for (const auto& ticket : f.tickets) {
        SCOPED_TRACE(ticket.id);
        EXPECT_EQ(ticketLabel(ticket), core::domain_ticket_label(TicketFixture::toCore(ticket)));
        std::vector<TicketCartLine> coreLines;
        for (const auto& l : core::domain_ticket_cart_lines(TicketFixture::toCore(ticket)))
            coreLines.push_back({l.product_id, l.quantity});
        EXPECT_EQ(ticketCartLines(ticket), coreLines);
    }
    EXPECT_EQ(ticketLabel(f.tickets[1]), "RO-2");
    EXPECT_EQ(ticketLabel(f.tickets[0]), "Bar 2");
    EXPECT_EQ(ticketCartLines(f.tickets[0]), (std::vector<TicketCartLine>{{"p-1", 4}}));
    EXPECT_EQ(ticketCartLines(f.tickets[1]), (std::vector<TicketCartLine>{{"p-3", 2}}));

    const std::vector<std::string> names = {"Bar 1", "bar 2", "Window", " table "};
    EXPECT_EQ(availableTicketNames(names, f.tickets), core::domain_available_ticket_names(names, f.coreTickets()));
    EXPECT_EQ(availableTicketNames({"Bar 1", "bar 2"}, {f.tickets[0]}), (std::vector<std::string>{"Bar 1"}));
}

TEST(PosTicketsTest, ActiveLinesAreCountedHere) {
    const TicketFixture f;
    const std::vector<std::int64_t> counts = {2, 1, 1, 1, 0, 0};
    for (std::size_t i = 0; i < f.tickets.size(); ++i)
        EXPECT_EQ(f.tickets[i].activeLineCount(), counts[i]) << f.tickets[i].id;
}

TEST(PosTicketsTest, OrderClassificationsAreTheCoreAnswers) {
    struct Case {
        std::string number, terms;
        std::optional<std::string> reference;
        bool sale, receipt, online;
    };
    const std::vector<Case> cases = {
        {"POS-0001", "", std::nullopt, true, true, false},
        {"pos-0002", "POS Credit, Net 30", std::nullopt, true, false, false},
        {"POS-0003", "pos credit due on receipt", std::nullopt, true, false, false},
        {"SO-1", "  pos RECEIPT ", std::nullopt, true, true, false},
        {"SO-2", "Net 30", std::nullopt, false, false, false},
        {"WEB-SO-9", "Net 30", std::nullopt, false, false, true},
        {"SO-3", "", "WEB-77", false, false, true},
        {"SO-4", " Online Inquiry ", std::nullopt, false, false, true},
        {"SO-5", "", "web-77", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number + " / " + c.terms);
        for (int round = 0; round < 2; ++round) {  // the second round answers from the memo
            EXPECT_EQ(isPosSale(c.number, c.terms), c.sale);
            EXPECT_EQ(isPosReceipt(c.number, c.terms), c.receipt);
            EXPECT_EQ(isOnlineRetailOrder(c.number, c.terms, c.reference), c.online);
        }
        EXPECT_EQ(c.sale, core::domain_is_pos_sale(c.number, c.terms));
        EXPECT_EQ(c.receipt, core::domain_is_pos_receipt(c.number, c.terms));
        EXPECT_EQ(c.online, core::domain_is_online_retail_order(c.number, c.terms, c.reference));
    }
    EXPECT_FALSE(isOnlineRetailOrder("SO-3", "")) << "the reference is part of the key";
}

TEST(PosTicketsTest, ClassificationMemoEmptiesWholePastItsBound) {
    for (std::size_t i = ticketMemoSizes().posSales; i <= 50'000; ++i) isPosSale("SO-" + std::to_string(i), "bulk");
    EXPECT_GT(ticketMemoSizes().posSales, 50'000U);
    EXPECT_TRUE(isPosSale("POS-9", ""));
    EXPECT_EQ(ticketMemoSizes().posSales, 1U) << "emptied whole before the lookup";
    EXPECT_TRUE(isPosSale("POS-9", ""));
    EXPECT_FALSE(isPosSale("SO-7", "bulk")) << "answers stay the same after emptying";
}

TEST(PosTicketsTest, OnlineOrderStagesAreTheCoreAnswers) {
    const std::vector<RestaurantKitchenItem> served = {{"k-1", "o-1", "served", std::nullopt},
                                                       {"k-2", "o-1", "served", std::nullopt},
                                                       {"k-3", "o-1", "new", "2026-03-01T08:00:00.000Z"},
                                                       {"k-4", "o-2", "new", std::nullopt}};
    const std::vector<RestaurantKitchenItem> partly = {{"k-1", "o-1", "ready", std::nullopt},
                                                       {"k-2", "o-1", "new", std::nullopt}};
    const std::optional<std::string> sent("2026-03-01T08:00:00.000Z");
    struct Case {
        const char* name;
        std::optional<std::string> cancelledAt;
        std::string channel;
        std::optional<std::string> closedAt;
        const std::vector<RestaurantKitchenItem>* items;
        std::optional<std::string> sentAt;
        std::string status;
        const char* stage;
    };
    const std::vector<Case> cases = {
        {"delivery served", std::nullopt, "delivery", std::nullopt, &served, sent, "sent", "out_for_delivery"},
        {"takeaway served", std::nullopt, "takeaway", std::nullopt, &served, sent, "sent", "ready"},
        {"not sent", std::nullopt, "delivery", std::nullopt, &served, std::nullopt, "open", "new"},
        {"empty sent-at", std::nullopt, "delivery", std::nullopt, &served, std::string(), "open", "new"},
        {"closed", std::nullopt, "delivery", "2026-03-01T09:00:00.000Z", &served, std::nullopt, "open", "done"},
        {"cancelled", "2026-03-01T09:00:00.000Z", "delivery", std::nullopt, &served, sent, "sent", "rejected"},
        {"partly ready", std::nullopt, "delivery", std::nullopt, &partly, sent, "sent", "accepted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stage = onlineOrderStage(c.cancelledAt, c.channel, c.closedAt, *c.items, "o-1", c.sentAt, c.status);
        EXPECT_EQ(stage, c.stage);
        std::vector<core::DomainRestaurantKitchenItem> items;
        for (const auto& i : *c.items) items.push_back({i.id, i.restaurantOrderId, i.status, i.cancelledAt});
        EXPECT_EQ(stage, core::domain_online_order_stage("o-1", c.channel, c.status, c.sentAt, c.closedAt,
                                                         c.cancelledAt, items));
    }
}

}  // namespace
}  // namespace orvik_domain::tickets
