#include <gtest/gtest.h>

#include "support/activity_support.hpp"
#include "activity/entries.hpp"

namespace orvik_store::test_support {
namespace {

using store::Store;

json completed_sale(const std::string& id, const std::string& stamp) {
    return with(test_support::sales_order(id), {{"status", "complete"}, {"total", 7.0}, {"updated_at", stamp}});
}

json invoice_at(const std::string& id, const std::string& order_id, const std::string& stamp) {
    return with(base(id, stamp), {{"number", "INV-" + id},
                                  {"date", "2026-01-05"},
                                  {"customer_id", "cust-1"},
                                  {"customer", "Ada"},
                                  {"total", 7.0},
                                  {"paid", 7.0},
                                  {"sales_order_id", order_id}});
}

json ticket(const std::string& id, const std::string& status) {
    return with(base(id),
                {{"number", "T-" + id}, {"opened_at", test_support::kStamp}, {"status", status}, {"total", 10.0}});
}

json ticket_line(const std::string& id, int number, double qty, double price, int version = 1) {
    return with(base(id, test_support::kStamp, version), {{"restaurant_order_id", "t-1"},
                                                          {"line_number", number},
                                                          {"product_id", "p-1"},
                                                          {"description", "Soup"},
                                                          {"quantity", qty},
                                                          {"unit_price", price},
                                                          {"line_total", qty * price}});
}

std::vector<std::string> actions_of(Store& store) {
    std::vector<std::string> actions;
    for (const auto& row : audit_rows(store)) actions.push_back(row.action);
    return actions;
}

TEST(ActivityGroupingTest, DocumentsNearARecentTillSaleAreSwallowed) {
    struct Case {
        const char* invoice_time;
        bool own_entry;
    };
    const Case cases[] = {{"2026-01-05T10:05:00.000Z", false},
                          {"2026-01-05T10:10:59.000Z", false},
                          {"2026-01-05T09:49:01.000Z", false},
                          {"2026-01-05T10:11:00.000Z", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoice_time);
        auto store = Store::open_memory(kCompany);
        seed(*store, "sales_orders", completed_sale("so-1", test_support::kStamp));
        save(*store, "invoices", invoice_at("inv-1", "so-1", c.invoice_time));
        EXPECT_EQ(actions_of(*store),
                  c.own_entry ? std::vector<std::string>{"sales.invoice.created"} : std::vector<std::string>{});
    }
}

TEST(ActivityGroupingTest, EditedTicketLineGivesTheTicketsUpdatedEntry) {
    auto store = Store::open_memory(kCompany);
    seed(*store, "restaurant_orders", ticket("t-1", "open"));
    seed(*store, "restaurant_order_lines", ticket_line("tl-1", 1, 1, 5.0));
    save(*store, "restaurant_order_lines", ticket_line("tl-1", 1, 3, 5.0, 2));
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, "restaurant.order.updated");
    EXPECT_EQ(rows[0].entity_id, "t-1");
    EXPECT_EQ(rows[0].metadata,
              R"({"children":{"restaurant_order_lines":1},"deviceId":null,"deviceName":null,"label":"T-t-1",)"
              R"("lineChanges":[{"change":"changed","fromLineTotal":5.0,"fromQty":1.0,"lineTotal":15.0,"name":"Soup",)"
              R"("qty":3.0,"unitPrice":5.0}],"source":"capture","terminalName":null})");
}

TEST(ActivityGroupingTest, DraftOrderEditItemizesLinesAndKeepsTheOldTotal) {
    auto store = Store::open_memory(kCompany);
    seed(*store, "sales_orders", with(test_support::sales_order("so-1"), {{"status", "draft"}, {"total", 7.0}}));
    seed(*store, "sales_order_lines", test_support::order_line("l-1", "so-1", 1));
    store->transaction([&](Store& s) {
        save(s, "sales_orders", with(test_support::sales_order("so-1", 2), {{"status", "draft"}, {"total", 10.5}}));
        auto edited =
            with(test_support::order_line("l-1", "so-1", 1), {{"version", 2}, {"quantity", 3.0}, {"line_total", 10.5}});
        save(s, "sales_order_lines", edited);
        save(s, "sales_order_lines", with(test_support::order_line("l-2", "so-1", 2), {{"description", "New"}}));
    });
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, "sales.order.updated");
    EXPECT_EQ(rows[0].metadata,
              R"({"changed":["total"],"children":{"sales_order_lines":2},"deviceId":null,"deviceName":null,)"
              R"("label":"SO-so-1","lineChanges":[{"change":"changed","fromLineTotal":7.0,"fromQty":2.0,)"
              R"("lineTotal":10.5,"name":"Line l-1","qty":3.0,"unitPrice":3.5},{"change":"added","lineTotal":7.0,)"
              R"("name":"New","qty":2.0,"unitPrice":3.5}],"source":"capture","terminalName":null,"total":10.5,)"
              R"("totalBefore":7.0})");
}

TEST(ActivityGroupingTest, UnchangedLinesAndOrphanLinesProduceNothing) {
    auto store = Store::open_memory(kCompany);
    seed(*store, "restaurant_orders", ticket("t-1", "open"));
    seed(*store, "restaurant_order_lines", ticket_line("tl-1", 1, 1, 5.0));
    save(*store, "restaurant_order_lines", ticket_line("tl-1", 1, 1, 5.0));
    auto orphan = ticket_line("tl-9", 1, 1, 5.0);
    orphan["restaurant_order_id"] = "missing";
    save(*store, "restaurant_order_lines", orphan);
    EXPECT_TRUE(audit_rows(*store).empty());
}

TEST(ActivityGroupingTest, StockMovementsGroupOnlyWithoutDocuments) {
    struct Case {
        const char* name;
        bool with_invoice;
        std::vector<json> movements;
        std::vector<std::string> actions;
    };
    auto related = [](json row, const char* document) {
        row["related_document_id"] = document;
        return row;
    };
    const std::vector<Case> cases = {
        {"alone",
         false,
         {test_support::movement("m-1", "adjustment", 2, "p-1"), test_support::movement("m-2", "adjustment", -1, "p-2"),
          test_support::movement("m-3", "transfer_out", 1, "p-1")},
         {"stock.adjusted", "stock.transferred"}},
        {"with an invoice", true, {test_support::movement("m-1", "adjustment", 2, "p-1")}, {"sales.invoice.created"}},
        {"sales returns",
         false,
         {related(test_support::movement("m-1", "sales_return", 1), "so-9"),
          related(test_support::movement("m-2", "sales_return", 1), "so-9"),
          related(test_support::movement("m-3", "sales_return", 1), "so-9")},
         {"pos.sale.refunded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = Store::open_memory(kCompany);
        store->transaction([&](Store& s) {
            if (c.with_invoice) save(s, "invoices", invoice_at("inv-1", "so-x", test_support::kStamp));
            for (const auto& m : c.movements) save(s, "stock_movements", m);
        });
        const auto rows = audit_rows(*store);
        EXPECT_EQ(actions_of(*store), c.actions);
        if (std::string(c.name) == "alone") {
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0].metadata,
                      R"({"deviceId":null,"deviceName":null,"label":"SM-m-1","movements":2,"products":2,)"
                      R"("source":"capture","terminalName":null})");
            EXPECT_EQ(metadata_of(rows[1])["qty"], 1.0);
            EXPECT_EQ(metadata_of(rows[1])["product"], "Widget");
        }
        if (std::string(c.name) == "sales returns") {
            EXPECT_EQ(rows[0].entity_id, "so-9");
            EXPECT_EQ(metadata_of(rows[0])["children"], (json{{"stock_movements", 3}}));
        }
    }
}

TEST(ActivityGroupingTest, PutLineChangesCapsAtFiftyAcrossCalls) {
    json metadata = json::object();
    std::vector<json> changes(30, json{{"change", "added"}});
    activity::put_line_changes(metadata, changes);
    EXPECT_EQ(metadata["lineChanges"].size(), 30u);
    EXPECT_FALSE(metadata.contains("lineChangesMore"));
    activity::put_line_changes(metadata, changes);
    EXPECT_EQ(metadata["lineChanges"].size(), 50u);
    EXPECT_EQ(metadata["lineChangesMore"], 10);
    json empty = json::object();
    activity::put_line_changes(empty, {});
    EXPECT_EQ(empty, json::object());
}

TEST(ActivityGroupingTest, RecentPosSaleNeedsACompletedSaleWithinTenWholeMinutes) {
    auto store = Store::open_memory(kCompany);
    seed(*store, "sales_orders", completed_sale("so-1", test_support::kStamp));
    seed(*store, "sales_orders", with(completed_sale("so-2", test_support::kStamp), {{"status", "open"}}));
    auto& connection = store->connection();
    EXPECT_TRUE(activity::recent_pos_sale(connection, "so-1", "2026-01-05T10:10:59.999Z"));
    EXPECT_TRUE(activity::recent_pos_sale(connection, "so-1", "2026-01-05T09:50:00.000Z"));
    EXPECT_FALSE(activity::recent_pos_sale(connection, "so-1", "2026-01-05T10:11:00.000Z"));
    EXPECT_FALSE(activity::recent_pos_sale(connection, "so-1", "not a time"));
    EXPECT_FALSE(activity::recent_pos_sale(connection, "so-2", test_support::kStamp));
    EXPECT_FALSE(activity::recent_pos_sale(connection, "missing", test_support::kStamp));
}

TEST(ActivityGroupingTest, LiveLinesSkipDeletedAndOtherCompaniesInLineOrder) {
    auto store = Store::open_memory(kCompany);
    seed(*store, "sales_order_lines", test_support::order_line("b", "so-1", 2));
    seed(*store, "sales_order_lines", test_support::order_line("a", "so-1", 1));
    seed(*store, "sales_order_lines", with(test_support::order_line("c", "so-1", 3), {{"deleted_at", "x"}}));
    seed(*store, "sales_order_lines", with(test_support::order_line("d", "so-1", 4), {{"company_id", "co-2"}}));
    const auto lines = activity::live_lines(store->connection(), kCompany, "sales_orders", "so-1");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["id"], "a");
    EXPECT_EQ(lines[1]["id"], "b");
    EXPECT_TRUE(activity::live_lines(store->connection(), kCompany, "invoices", "so-1").empty());
}

TEST(ActivityGroupingTest, VoidedOrderHoldsAtMostFiftyChargedLines) {
    auto store = Store::open_memory(kCompany);
    seed(*store, "sales_orders", with(test_support::sales_order("so-1"), {{"status", "open"}}));
    for (int i = 1; i <= 70; ++i) {
        auto row = test_support::order_line("l-" + std::to_string(i), "so-1", i);
        if (i <= 5) row["quantity"] = 0.0;
        seed(*store, "sales_order_lines", row);
    }
    save(*store, "sales_orders", with(test_support::sales_order("so-1", 2), {{"status", "void"}}));
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, "sales.order.voided");
    const auto metadata = metadata_of(rows[0]);
    EXPECT_EQ(metadata["heldLines"].size(), 50u);
    EXPECT_EQ(metadata["heldLinesMore"], 15);
}

// Ticket total 1000 against a sale: the reconciliation of the closing entry.
struct ClosingCase {
    const char* name;
    double sale_total;
    double line_discount;  // 0: no discounted line
    std::optional<std::string> snapshot;
    const char* expected;
};

void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class ActivityClosingSaleTest : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(ActivityClosingSaleTest, ReconcilesTicketAndSaleTotals) {
    const auto& c = GetParam();
    auto store = Store::open_memory(kCompany);
    seed(*store, "sales_orders", with(test_support::sales_order("so-1"), {{"total", c.sale_total}}));
    if (c.line_discount > 0) {
        auto row = test_support::order_line("l-1", "so-1", 1);
        row["quantity"] = 1.0;
        row["unit_price"] = 500.0;
        row["line_total"] = 500.0 - c.line_discount;
        row["discount_type"] = "amount";
        row["discount_value"] = c.line_discount;
        seed(*store, "sales_order_lines", row);
    }
    if (c.snapshot) {
        seed(*store, "sales_order_revisions",
             with(base("so-1-pos-snapshot"), {{"sales_order_id", "so-1"},
                                              {"revision", 1},
                                              {"recorded_at", test_support::kStamp},
                                              {"reason", "pos.sale_snapshot"},
                                              {"snapshot", *c.snapshot}}));
    }
    json metadata = json::object();
    activity::put_closing_sale(store->connection(), kCompany, json{{"total", 1000.0}, {"discount", 0}}, "so-1",
                               metadata);
    metadata.erase("lineDiscounts");
    EXPECT_EQ(metadata, json::parse(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivityClosingSaleTest,
    ::testing::Values(
        ClosingCase{"equal", 1000, 0, std::nullopt, R"({"sale":"SO-so-1","saleTotal":1000.0})"},
        ClosingCase{
            "line_discount", 880, 100, std::nullopt,
            R"({"sale":"SO-so-1","saleTotal":880.0,"difference":120.0,"lineDiscount":100.0,"otherDifference":20.0})"},
        ClosingCase{
            "ticket_discount_tax", 826, 0,
            std::string(R"({"discount":150,"taxMode":"exclusive","taxRatePercent":16,"pointsRedeemed":-5})"),
            R"({"sale":"SO-so-1","saleTotal":826.0,"difference":174.0,"ticketDiscount":150.0,"discountTax":24.0})"},
        ClosingCase{
            "other_difference", 850, 0, std::string(R"({"discount":150,"taxMode":"exclusive","taxRatePercent":16})"),
            R"({"sale":"SO-so-1","saleTotal":850.0,"difference":150.0,"ticketDiscount":150.0,"discountTax":24.0,"otherDifference":-24.0})"},
        ClosingCase{"unparsable_snapshot", 900, 0, std::string("{not json"),
                    R"({"sale":"SO-so-1","saleTotal":900.0,"difference":100.0,"otherDifference":100.0})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ActivityClosingSaleHelpersTest, MissingSaleAndClosingCharge) {
    auto store = Store::open_memory(kCompany);
    json metadata = json::object();
    activity::put_closing_sale(store->connection(), kCompany, json{{"total", 5.0}}, "so-x", metadata);
    EXPECT_EQ(metadata, (json{{"sale", "so-x"}}));
    const json object{{"a", 2.5}, {"b", -5}, {"c", 0}, {"d", "7"}};
    EXPECT_EQ(activity::closing_charge(object, "a"), 2.5);
    for (const char* key : {"b", "c", "d", "missing"}) EXPECT_EQ(activity::closing_charge(object, key), 0.0) << key;
}

TEST(ActivityClosingSaleHelpersTest, ClosedTicketEntryCarriesTheReconciliation) {
    auto store = Store::open_memory(kCompany);
    seed(*store, "sales_orders", with(test_support::sales_order("so-1"), {{"total", 8.0}, {"status", "complete"}}));
    seed(*store, "restaurant_orders", ticket("t-1", "open"));
    save(*store, "restaurant_orders",
         with(ticket("t-1", "closed"),
              {{"version", 2}, {"sales_order_id", "so-1"}, {"updated_at", "2026-01-05T12:00:00.000Z"}}));
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, "restaurant.order.closed");
    const auto metadata = metadata_of(rows[0]);
    EXPECT_EQ(metadata["sale"], "SO-so-1");
    EXPECT_EQ(metadata["difference"], 2.0);
}

}  // namespace
}  // namespace orvik_store::test_support
