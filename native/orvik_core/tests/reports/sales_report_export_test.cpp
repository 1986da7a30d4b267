#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/json/json_writer.hpp"
#include "reports/report_csv.hpp"
#include "reports/report_pdf_draft.hpp"
#include "reports/sales_report_export.hpp"

namespace reports = orvik_core::reports;
using nlohmann::json;

namespace {

TEST(ReportCsv, QuoteAndCells) {
    const struct {
        const char* text;
        const char* cell;
    } texts[] = {
        {"", ""},
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a\nb", "\"a\nb\""},
        {"cr\ronly", "cr\ronly"},
        {" tab\t ", " tab\t "},
        {"=1+2", "=1+2"},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(reports::quote(t.text), t.cell) << t.text;
        EXPECT_EQ(reports::csv_cell_text(t.text), t.cell) << t.text;
    }
    const json values[] = {nullptr, true, false,    3.0,   12,
                           -0.0,    1e21, 0.000001, "x,y", json::parse(R"({"b":[1,2.0],"a":"q"})")};
    const char* cells[] = {"",  "true",  "false",    "3",       "12",
                           "0", "1e+21", "0.000001", "\"x,y\"", R"("{""a"":""q"",""b"":[1,2.0]}")"};
    for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(reports::csv_cell(&values[i]), cells[i]) << i;
    EXPECT_EQ(reports::csv_cell(nullptr), "");
    EXPECT_EQ(reports::csv_cell_number(1234.5), "1234.5");
    EXPECT_EQ(reports::csv_cell_number(1e-7), "1e-7");
}

TEST(SalesReportExport, EmptyReportHasEverySection) {
    EXPECT_EQ(
        reports::build_sales_report_csv(reports::ComprehensiveSalesReport{}, std::nullopt),
        "Summary\n"
        "Metric,Value\n"
        "Sales,TSh 0\n"
        "Orders,0\n"
        "Average,TSh 0\n"
        "Paid,TSh 0\n"
        "Balance,TSh 0\n"
        "Margin,TSh 0\n"
        "Margin %,0.0%\n"
        "Units,0\n"
        "\n"
        "Monthly trend\n"
        "Period,Orders,Sales,Paid,Balance,Units,Margin\n"
        "\n"
        "Top customers\n"
        "Customer,Orders,Sales,Paid,Balance\n"
        "\n"
        "Top products\n"
        "SKU,Product,Category,Orders,Quantity,Sales,Cost,Margin,Margin %\n"
        "\n"
        "Order detail\n"
        "Date,Time,Order,Customer,Status,Channel,Rep,Subtotal,Tax,Freight,Total,Paid,Balance,Invoiced,Units,Margin");
}

TEST(SalesReportExport, RowsAreWrittenUnrounded) {
    const auto report = reports::ComprehensiveSalesReport::from_json(json::parse(R"({
        "summary": {"totalSales": 1234567.5, "averageOrderValue": 0.1, "totalPaid": -0.5, "outstanding": 1e21,
                    "grossMarginEstimate": 10.005, "grossMarginPercent": 12.46, "unitsSold": 3.25, "orderCount": 1234},
        "periodRows": [{"label": "Jan, 2026", "orderCount": 2, "sales": 0.30000000000000004, "paid": 0,
                        "outstanding": 0.3, "unitsSold": 2, "grossMarginEstimate": -1.5}],
        "customerRows": [{"customer": "Ama \"A\"", "orderCount": 1, "sales": 5, "paid": 5, "outstanding": 0}],
        "productRows": [{"sku": "T-1", "description": "Tea\nleaf", "category": "Drinks", "orderCount": 1,
                         "quantity": 1.5, "sales": 10, "totalCostEstimate": 7.25, "grossMarginEstimate": 2.75,
                         "grossMarginPercent": 12.46}],
        "orderRows": [{"date": "2026-01-02", "time": "10:00", "number": "SO-1", "customer": "Ama",
                       "status": "paid", "channel": "pos", "salesRep": "", "subtotal": 10, "tax": 1.8,
                       "freight": 0, "total": 11.8, "paid": 11.8, "outstanding": 0, "invoiced": 0,
                       "unitsSold": 1.5, "grossMarginEstimate": 2.75}]})"));
    const auto summary = reports::sales_report_summary_rows(report, "KES");
    ASSERT_EQ(summary.size(), 8u);
    EXPECT_EQ(summary[0].second, "KSh 1,234,567.50");
    EXPECT_EQ(summary[1].second, "1,234");
    EXPECT_EQ(summary[3].second, "KSh -0.50");
    EXPECT_EQ(summary[5].second, "KSh 10.01");
    EXPECT_EQ(summary[6].second, "12.5%");
    EXPECT_EQ(summary[7].second, "3.25");
    EXPECT_EQ(
        reports::build_sales_report_csv(report, "TZS"),
        "Summary\n"
        "Metric,Value\n"
        "Sales,\"TSh 1,234,568\"\n"
        "Orders,\"1,234\"\n"
        "Average,TSh 0\n"
        "Paid,TSh -0\n"
        "Balance,\"TSh 1,000,000,000,000,000,000,000\"\n"
        "Margin,TSh 10\n"
        "Margin %,12.5%\n"
        "Units,3.25\n"
        "\n"
        "Monthly trend\n"
        "Period,Orders,Sales,Paid,Balance,Units,Margin\n"
        "\"Jan, 2026\",2,0.30000000000000004,0,0.3,2,-1.5\n"
        "\n"
        "Top customers\n"
        "Customer,Orders,Sales,Paid,Balance\n"
        "\"Ama \"\"A\"\"\",1,5,5,0\n"
        "\n"
        "Top products\n"
        "SKU,Product,Category,Orders,Quantity,Sales,Cost,Margin,Margin %\n"
        "T-1,\"Tea\nleaf\",Drinks,1,1.5,10,7.25,2.75,12.46\n"
        "\n"
        "Order detail\n"
        "Date,Time,Order,Customer,Status,Channel,Rep,Subtotal,Tax,Freight,Total,Paid,Balance,Invoiced,Units,Margin\n"
        "2026-01-02,10:00,SO-1,Ama,paid,pos,,10,1.8,0,11.8,11.8,0,0,1.5,2.75");
}

TEST(ReportPdfDraft, ColumnsAndDraftJson) {
    const auto columns = reports::statement_report_pdf_columns("Client, \"VIP\"");
    ASSERT_EQ(columns.size(), 9u);
    EXPECT_EQ(columns[2].key, "party");
    EXPECT_EQ(columns[2].label, "Client, \"VIP\"");
    EXPECT_EQ(orvik_common::json::write_json(columns[0].to_json()), R"({"key":"date","label":"Date","width":10.0})");
    EXPECT_EQ(orvik_common::json::write_json(columns[5].to_json()),
              R"({"align":"right","key":"total","label":"Total","width":10.0})");
    auto odd = reports::ReportPdfColumn::make("x", "X", std::nan(""));
    EXPECT_EQ(orvik_common::json::write_json(odd.to_json()), R"({"key":"x","label":"X","width":null})");

    reports::CustomerReportPdfInput input;
    input.branding = reports::ReportPdfBranding::make("Duka Ltd");
    input.currency = "KES";
    input.title = "Customer statement";
    input.report_type_label = "Statement";
    input.party_label = "Customer";
    input.party_name = "Ama";
    input.date_range_label = "All dates";
    input.generated_at = "2 Jan 2026";
    orvik_core::accounts::StatementRow row;
    row.id = "so-1";
    row.date = "2026-01-02";
    row.number = "SO-0001";
    row.party = "Ama";
    row.type = "Sales order";
    row.status = "open";
    row.total = 1250.5;
    row.paid = 250;
    row.balance = 1000.5;
    input.rows.push_back(row);
    input.summary.total_sales = 1250.5;
    input.summary.document_count = 1;
    const auto draft = reports::build_customer_report_pdf_draft(input);
    const json out = draft.to_json();
    EXPECT_EQ(orvik_common::json::write_json(out["branding"]),
              R"({"accentColor":"#0F766E","companyName":"Duka Ltd","logoDataUrl":null})");
    EXPECT_EQ(
        orvik_common::json::write_json(out["rows"]),
        R"([{"cells":{"balance":"KSh 1,000.50","date":"2026-01-02","document":"SO-0001","paid":"KSh 250.00","party":"Ama","remarks":"","status":"open","total":"KSh 1,250.50","type":"Sales order"},"id":"so-1"}])");
    EXPECT_EQ(
        orvik_common::json::write_json(out["summary"]),
        R"([{"label":"Total sales","value":"KSh 1,250.50"},{"label":"Total payments received","value":"KSh 0.00"},{"label":"Total outstanding balance","value":"KSh 0.00"},{"label":"Open invoice balance","value":"KSh 0.00"},{"label":"Documents","value":"1"}])");
    EXPECT_EQ(out["columns"].size(), 9u);
    EXPECT_EQ(out["title"], "Customer statement");
    EXPECT_EQ(out["partyLabel"], "Customer");

    reports::ReportPdfRow repeated{"r", {{"a", "1"}, {"a", "2"}}};
    EXPECT_EQ(orvik_common::json::write_json(repeated.to_json()), R"({"cells":{"a":"2"},"id":"r"})");
}

}  // namespace
