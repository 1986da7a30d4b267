#include "orvik_core/accounts/statements.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"

namespace accounts = orvik_core::accounts;
using nlohmann::json;

namespace {

accounts::StatementRow row(const char* date, const char* number, double amount = 0, const char* party_id = "c1",
                           const char* type = "Invoice", const char* id = "x") {
    accounts::StatementRow r;
    r.date = date;
    r.number = number;
    r.amount = amount;
    r.party_id = party_id;
    r.type = type;
    r.id = id;
    return r;
}

TEST(StatementRecords, ReadingRules) {
    EXPECT_EQ(accounts::StatementSalesOrder::from_json({{"total", "120"}}).total, 0);
    EXPECT_EQ(accounts::StatementSalesOrder::from_json({{"total", 120}}).total, 120);
    EXPECT_FALSE(accounts::StatementInvoice::from_json({{"salesOrderId", nullptr}}).sales_order_id.has_value());
    EXPECT_EQ(accounts::StatementInvoice::from_json({{"salesOrderId", ""}}).sales_order_id, "");
    EXPECT_TRUE(accounts::StatementPurchaseOrder::from_json({{"returns", json::object()}}).returns.empty());
    EXPECT_TRUE(accounts::StatementPurchaseOrder::from_json({{"returns", "x"}}).returns.empty());
    const auto po = accounts::StatementPurchaseOrder::from_json({{"returns", {1, {{"amount", 5}, {"number", "R1"}}}}});
    ASSERT_EQ(po.returns.size(), 2u);
    EXPECT_EQ(po.returns[0].amount, 0);
    EXPECT_EQ(po.returns[1].number, "R1");

    const auto r = accounts::StatementRow::from_json(
        {{"number", 1001}, {"remarks", true}, {"party", {{"a", 1}}}, {"status", 1.5}});
    EXPECT_EQ(r.number, "1001");
    EXPECT_EQ(r.remarks, "true");
    EXPECT_EQ(r.party, R"({"a":1})");
    EXPECT_EQ(r.status, "1.5");
    EXPECT_EQ(accounts::StatementRow::from_json("garbage"), accounts::StatementRow{});

    EXPECT_EQ(accounts::SupplierAccountSummary::from_json({{"documentCount", 3.0}}).document_count, 0);
    EXPECT_EQ(accounts::SupplierAccountSummary::from_json({{"documentCount", 3}}).document_count, 3);
    EXPECT_EQ(accounts::SupplierAccountSummary::from_json({{"documentCount", 18446744073709551615u}}).document_count,
              0);
}

TEST(StatementRecords, WritingRules) {
    accounts::StatementRow r = row("2024-05-01", "INV-1", 100);
    r.balance = std::nan("");
    EXPECT_EQ(
        orvik_common::json::write_json(r.to_json()),
        R"({"amount":100.0,"balance":null,"date":"2024-05-01","id":"x","number":"INV-1","paid":0.0,"party":"","partyId":"c1","remarks":"","status":"","total":0.0,"type":"Invoice"})");
    r.balance = 2.5;
    EXPECT_EQ(accounts::StatementRow::from_json(r.to_json()), r);
    EXPECT_EQ(orvik_common::json::write_json(accounts::StatementTotals{1, 2, 3}.to_json()),
              R"({"balance":1.0,"paid":2.0,"total":3.0})");
    EXPECT_EQ(
        orvik_common::json::write_json(accounts::SupplierAccountSummary{2, 1, 3, 4, 5, 6, 7}.to_json()),
        R"({"documentCount":2,"openPurchaseOrders":1,"outstandingBalance":3.0,"paymentsMade":4.0,"returnsCredited":6.0,"supplierOwes":7.0,"totalPurchases":5.0})");
}

TEST(StatementOrder, NewestFirstStable) {
    std::vector<accounts::StatementRow> rows = {row("2024-04-30", "INV-1"), row("2024-05-01", "INV-10"),
                                                row("2024-05-01", "INV-9")};
    for (int i = 0; i < 25; ++i)
        rows.push_back(row("2024-03-01", "SAME", 0, "c1", "Invoice", std::to_string(i).c_str()));
    const auto sorted = accounts::sort_statement_rows(rows);
    EXPECT_EQ(sorted[0].number, "INV-9");
    EXPECT_EQ(sorted[1].number, "INV-10");
    EXPECT_EQ(sorted[2].date, "2024-04-30");
    for (int i = 0; i < 25; ++i) EXPECT_EQ(sorted[3 + i].id, std::to_string(i));
}

TEST(StatementFilter, PartySearchDatesAndAmount) {
    std::vector<accounts::StatementRow> rows = {row("2024-05-01", "INV-1", 1000, "c1", "Invoice", "abc"),
                                                row("2024-05-02", "PAY-1", 999.5, "ALL", "Customer payment"),
                                                row("", "R-1", -50, "c1", "Return to supplier"),
                                                row("2024-05-03", "INV-2", 0, "c2", "Invoice")};
    const auto numbers = [](const std::vector<accounts::StatementRow>& kept) {
        std::vector<std::string> out;
        for (const auto& r : kept) out.push_back(r.number);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(numbers(accounts::filter_statement_rows(rows, "", "", "ALL", "", "")), V{"PAY-1"});
    EXPECT_EQ(numbers(accounts::filter_statement_rows(rows, "", "", "all", "  PAYM ", "")), V{"PAY-1"});
    EXPECT_TRUE(accounts::filter_statement_rows(rows, "", "", "all", "abc", "").empty());
    EXPECT_TRUE(accounts::filter_statement_rows(rows, "", "", "all", "2024", "").empty());
    EXPECT_EQ(numbers(accounts::filter_statement_rows(rows, "", "1,000", "all", "", "")), V{"INV-1"});
    EXPECT_EQ(numbers(accounts::filter_statement_rows(rows, "", "abc", "all", "", "")).size(), 4u);
    EXPECT_EQ(numbers(accounts::filter_statement_rows(rows, "", ",", "all", "", "")), (V{"INV-1", "PAY-1", "INV-2"}));
    EXPECT_EQ(numbers(accounts::filter_statement_rows(rows, "2024-05-02", "", "all", "", "")), (V{"PAY-1", "INV-2"}));
    EXPECT_EQ(numbers(accounts::filter_statement_rows(rows, "", "", "all", "", "2024-05-01")), (V{"INV-1", "R-1"}));
    EXPECT_EQ(numbers(accounts::filter_statement_rows(rows, " ", "", "all", "", "")), (V{"INV-1", "PAY-1", "INV-2"}));
    EXPECT_EQ(numbers(accounts::filter_statement_rows(rows, "", "+999.5", "all", "", "")), (V{"INV-1", "PAY-1"}));
    EXPECT_EQ(numbers(accounts::filter_statement_rows(rows, "", "1e3", "all", "", "")), (V{"INV-1"}));

    EXPECT_TRUE(accounts::in_scope("all", "x", "", "", ""));
    EXPECT_FALSE(accounts::in_scope("all", "x", "2024-01-01", "", ""));
    EXPECT_TRUE(accounts::in_scope("c1", "c1", "2024-01-01", "2024-01-01", "2024-01-01"));
    EXPECT_FALSE(accounts::in_scope("C1", "c1", "", "", "2024-01-01"));
}

TEST(StatementFilter, DateRangeLabel) {
    EXPECT_EQ(accounts::date_range_label("2024-01-01", "2024-01-31"), "2024-01-01 to 2024-01-31");
    EXPECT_EQ(accounts::date_range_label("2024-01-01", ""), "From 2024-01-01");
    EXPECT_EQ(accounts::date_range_label("", "2024-01-31"), "Through 2024-01-31");
    EXPECT_EQ(accounts::date_range_label("", ""), "All dates");
    EXPECT_EQ(accounts::date_range_label(" ", ""), "From  ");
}

}  // namespace
