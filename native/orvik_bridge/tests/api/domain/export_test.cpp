#include "orvik_bridge/api/domain/export.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "orvik_bridge/api/domain/frame.hpp"

namespace {

using namespace orvik_bridge::api::domain;
using nlohmann::json;
using testing::HasSubstr;
using testing::StartsWith;

// The asynchronous table builder, waited for; a failure comes back as the
// DomainError the synchronous twin throws.
std::string export_tables_waiting(const std::string& source, const std::string& dataset) {
    std::promise<orvik_bridge::registry::Answer<std::string>> promise;
    auto answer = promise.get_future();
    domain_build_export_tables_json_async(source, dataset, [&promise](auto a) { promise.set_value(std::move(a)); });
    if (answer.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
        throw DomainFault("the worker pool did not answer");
    auto got = answer.get();
    if (!got.ok()) throw DomainError(got.error);
    return *got.value;
}

const domain_walk::WalkGroup kExportWalk{
    "export", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_build_export_tables_json", [] { return !domain_build_export_tables_json("{", "all").empty(); }},
            {"domain_build_export_tables_json_async", [] { return !export_tables_waiting("[1,", "all").empty(); }},
            {"domain_escape_export_csv_value_json", [] { return !domain_escape_export_csv_value_json("").empty(); }},
            {"domain_escape_export_html_value_json",
             [] { return !domain_escape_export_html_value_json("'a'").empty(); }},
            {"domain_export_csv_rows_json", [] { return !domain_export_csv_rows_json("[{]", {"a"}).empty(); }},
            {"domain_export_dataset_json", [] { return !domain_export_dataset_json("nul", "all", "csv").empty(); }},
            {"domain_export_excel_html_json", [] { return !domain_export_excel_html_json("[").empty(); }},
            {"domain_export_json_payload_json",
             [] { return !domain_export_json_payload_json("{\"a\":}", "all").empty(); }},
        };
    }};

// The sentence of a DomainError, or a note of what happened instead.
std::string export_error_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const DomainError& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("(not a DomainError) ") + e.what();
    }
    return "(answered)";
}

// A small workspace: every derived value of the whole export has a row to show it.
const char* const kExportSource = R"({
  "products": [{"id":"p1","sku":"T-1","name":"Tea, \"green\"","onHand":12.0,"unitPrice":0.30000000000000004,"isActive":true},
               "not a row"],
  "customers": [{"id":"c1","name":"Asha","paymentTermsDays":0,"paymentTerms":"stale"},
                {"id":7,"name":"Baraka","paymentTermsDays":45},
                {"id":"c3","name":"Chausiku","paymentTermsDays":400},
                {"id":"c4","name":"Dotto","paymentTermsDays":2.5},
                {"id":"c5","name":"Eliya","paymentTermsDays":-1},
                {"id":"c1","name":"Asha Mwema"}],
  "suppliers": [{"id":"s1","name":"Mills Ltd","paymentTermsDays":30}],
  "salesQuotes": [{"id":"q1","number":"QT-0001","type":"old"}],
  "salesOrders": [{"id":"so1","number":"SO-0001","total":100}],
  "purchaseOrders": [{"id":"po1","number":"PO-0001"}],
  "invoices": [{"id":"i1","number":"INV-1","customerId":"c1","salesOrderId":"so1","total":100,"paid":120},
               {"id":"i2","number":"INV-2","customerId":"c9","salesOrderId":"none","total":"250","paid":"50.5"},
               {"id":"i3","number":"INV-3","customerId":"7","total":10}],
  "customerPayments": [{"id":"cp1","customerId":"c1","amount":5}, {"id":"cp2"}],
  "supplierPayments": [{"id":"sp1","supplierId":"s1","amount":9}, {"id":"sp2","supplierId":"s2"}],
  "stockMovements": {"not":"a list"},
  "restaurantAreas": [{"id":"a1","name":"Patio <outside> & \"cool\"","sortOrder":1,"isActive":true}]
})";

json export_table_named(const json& tables, const std::string& name) {
    for (const auto& t : tables)
        if (t["name"] == name) return t;
    ADD_FAILURE() << "no table " << name;
    return json::object();
}

TEST(ExportOperationsTest, WholeExportTablesCarryTheDerivedValues) {
    const json tables = json::parse(domain_build_export_tables_json(kExportSource, "all"));
    std::vector<std::string> names;
    for (const auto& t : tables) names.push_back(t["name"]);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Products", "Customers", "Suppliers", "Sales Quotes", "Sales Orders",
                                        "Purchase Orders", "Restaurant Areas", "Restaurant Tables",
                                        "Restaurant Table States", "Restaurant Orders", "Restaurant Kitchen Items",
                                        "Invoices", "Customer Payments", "Supplier Payments", "Stock Movements"}));

    EXPECT_EQ(export_table_named(tables, "Products")["rows"].size(), 1u);  // the text element is passed over
    std::vector<std::string> terms;
    const json customers = export_table_named(tables, "Customers");
    for (const auto& row : customers["rows"]) terms.push_back(row["paymentTerms"]);
    EXPECT_EQ(terms, (std::vector<std::string>{"Due on receipt", "Net 45", "", "", "", ""}));
    EXPECT_EQ(export_table_named(tables, "Suppliers")["rows"][0]["paymentTerms"], "Net 30");
    EXPECT_EQ(export_table_named(tables, "Sales Quotes")["rows"][0]["type"], "sales_quote");
    EXPECT_EQ(export_table_named(tables, "Sales Orders")["rows"][0]["type"], "sales_order");
    EXPECT_EQ(export_table_named(tables, "Purchase Orders")["rows"][0]["type"], "purchase_order");
    EXPECT_TRUE(export_table_named(tables, "Stock Movements")["rows"].empty());

    const json invoices = export_table_named(tables, "Invoices")["rows"];
    ASSERT_EQ(invoices.size(), 3u);
    // The later of two customers with one id names it; an unknown id stands for itself.
    EXPECT_EQ(invoices[0]["customer"], "Asha Mwema");
    EXPECT_EQ(invoices[0]["balance"], 0.0);
    EXPECT_EQ(invoices[0]["sourceOrder"], "SO-0001");
    EXPECT_EQ(invoices[1]["customer"], "c9");
    EXPECT_EQ(invoices[1]["balance"], 199.5);
    EXPECT_EQ(invoices[1]["sourceOrder"], "");
    EXPECT_EQ(invoices[2]["customer"], "Baraka");  // "7" matches the id 7 by its cell text

    const json customer_payments = export_table_named(tables, "Customer Payments")["rows"];
    EXPECT_EQ(customer_payments[0]["customer"], "Asha Mwema");
    EXPECT_EQ(customer_payments[1]["customer"], nullptr);
    const json supplier_payments = export_table_named(tables, "Supplier Payments")["rows"];
    EXPECT_EQ(supplier_payments[0]["supplier"], "Mills Ltd");
    EXPECT_EQ(supplier_payments[1]["supplier"], "s2");
}

TEST(ExportOperationsTest, TablesAreCompactWithKeysAscendingAndNumberKindsKept) {
    const std::string text = domain_build_export_tables_json(
        R"({"products":[{"sku":"T-1","onHand":12.0,"reorderPoint":3,"name":"Tea"}]})", "products");
    EXPECT_EQ(
        text,
        R"([{"columns":["sku","name","description","category","type","unit","onHand","reorderPoint","unitCost","unitPrice","isActive"],)"
        R"("name":"Products","rows":[{"name":"Tea","onHand":12.0,"reorderPoint":3,"sku":"T-1"}]}])");
    // Derived values join the row's keys in order too.
    EXPECT_THAT(
        domain_build_export_tables_json(R"({"customers":[{"zone":"N","name":"A","paymentTermsDays":0}]})", "customers"),
        HasSubstr(R"({"name":"A","paymentTerms":"Due on receipt","paymentTermsDays":0,"zone":"N"})"));
}

TEST(ExportOperationsTest, DatasetAndFormatTextsMatchExactly) {
    const json orders = json::parse(domain_build_export_tables_json(kExportSource, "orders"));
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[0]["name"], "Sales Quotes");
    const json restaurant = json::parse(domain_build_export_tables_json(kExportSource, "restaurant"));
    ASSERT_EQ(restaurant.size(), 5u);
    EXPECT_EQ(restaurant[0]["name"], "Restaurant Areas");
    EXPECT_EQ(json::parse(domain_build_export_tables_json(kExportSource, "Products")).size(), 15u);
    EXPECT_EQ(domain_export_dataset_json(kExportSource, "products", "CSV"),
              domain_export_dataset_json(kExportSource, "products", "csv"));
    EXPECT_EQ(domain_export_dataset_json(kExportSource, "products", "CSV"),
              domain_export_dataset_json(kExportSource, "products", ""));
}

TEST(ExportOperationsTest, CsvFiles) {
    EXPECT_EQ(domain_export_dataset_json(kExportSource, "products", "csv"),
              "sku,name,description,category,type,unit,onHand,reorderPoint,unitCost,unitPrice,isActive\n"
              "T-1,\"Tea, \"\"green\"\"\",,,,,12,,,0.30000000000000004,true");
    const std::string orders = domain_export_dataset_json(kExportSource, "orders", "csv");
    EXPECT_EQ(orders,
              "# Sales Quotes\ntype,number,date,customer,status,subtotal,freight,tax,total,remarks\n"
              "sales_quote,QT-0001,,,,,,,,\n\n"
              "# Sales Orders\ntype,number,date,customer,status,subtotal,freight,tax,total,paid,invoiced,terms,"
              "salesRep,remarks\nsales_order,SO-0001,,,,,,,100,,,,,\n\n"
              "# Purchase Orders\ntype,number,date,expectedDate,supplier,status,subtotal,freight,tax,total,paid,"
              "remarks\npurchase_order,PO-0001,,,,,,,,,,");
}

TEST(ExportOperationsTest, CsvRowsOfAGivenList) {
    EXPECT_EQ(domain_export_csv_rows_json(
                  R"([{"a":"x,y","b":"say \"hi\""},{"a":"cr\ronly","b":"two\nlines"},7,{"b":[1,{"k":2.0}]}])",
                  {"a", "b", "c,d"}),
              "a,b,c,d\n\"x,y\",\"say \"\"hi\"\"\",\ncr\ronly,\"two\nlines\",\n,\"[1,{\"\"k\"\":2.0}]\",");
    EXPECT_EQ(domain_export_csv_rows_json(R"({"a":1})", {"a", "b"}), "a,b");
    EXPECT_EQ(domain_export_csv_rows_json("[]", {}), "");
}

TEST(ExportOperationsTest, JsonFileAndPayload) {
    EXPECT_EQ(domain_export_dataset_json(kExportSource, "suppliers", "json"),
              "[\n  {\n    \"id\": \"s1\",\n    \"name\": \"Mills Ltd\",\n    \"paymentTermsDays\": 30\n  }\n]");
    EXPECT_EQ(domain_export_dataset_json("{}", "products", "json"), "[]");
    EXPECT_EQ(
        domain_export_dataset_json(R"({"products":[{"onHand":12.0,"tags":[],"dims":{"w":1}}]})", "products", "json"),
        "[\n  {\n    \"dims\": {\n      \"w\": 1\n    },\n    \"onHand\": 12.0,\n    \"tags\": []\n  }\n]");
    // The file lists orders in their fixed order, the payload by key.
    EXPECT_EQ(domain_export_dataset_json(R"({"salesOrders":[{"id":"so1"}]})", "orders", "json"),
              "{\n  \"salesQuotes\": [],\n  \"salesOrders\": [\n    {\n      \"id\": \"so1\"\n    }\n  ],\n"
              "  \"purchaseOrders\": []\n}");
    EXPECT_EQ(domain_export_json_payload_json(R"({"salesOrders":[{"id":"so1","total":5.0}]})", "orders"),
              R"({"purchaseOrders":[],"salesOrders":[{"id":"so1","total":5.0}],"salesQuotes":[]})");
    const json all = json::parse(domain_export_json_payload_json(kExportSource, "all"));
    EXPECT_EQ(all.size(), 15u);
    // Rows go out as given: no derived values.
    EXPECT_FALSE(all["invoices"][0].contains("balance"));
    EXPECT_EQ(all["customers"][0]["paymentTerms"], "stale");
}

TEST(ExportOperationsTest, SpreadsheetHtml) {
    const std::string head =
        "<!doctype html>\n    <html>\n      <head>\n        <meta charset=\"utf-8\" />\n        <style>\n"
        "          body { font-family: Arial, sans-serif; }\n"
        "          table { border-collapse: collapse; margin-bottom: 24px; }\n"
        "          caption { font-weight: 700; padding: 8px 0; text-align: left; }\n"
        "          th, td { border: 1px solid #cbd5e1; padding: 4px 8px; }\n"
        "          th { background: #e2e8f0; }\n        </style>\n      </head>\n      <body>";
    const std::string tail = "</body>\n    </html>";
    EXPECT_EQ(domain_export_excel_html_json(R"({"name":"not a list"})"), head + tail);
    EXPECT_EQ(domain_export_excel_html_json(
                  R"([{"name":"A&B <1>","columns":["x",2,"\"y\""],"rows":[{"x":"&amp;","\"y\"":5.0},"skip"]},)"
                  R"({"name":3,"columns":"x","rows":{}}])"),
              head +
                  "\n        <table>\n          <caption>A&amp;B &lt;1&gt;</caption>\n          <thead>\n"
                  "            <tr><th>x</th><th>&quot;y&quot;</th></tr>\n          </thead>\n          <tbody>\n"
                  "            \n                  <tr><td>&amp;amp;</td><td>5</td></tr>\n          </tbody>\n"
                  "        </table>\n"
                  "\n        <table>\n          <caption></caption>\n          <thead>\n            <tr></tr>\n"
                  "          </thead>\n          <tbody>\n            \n          </tbody>\n        </table>" +
                  tail);
    const std::string restaurant = domain_export_dataset_json(kExportSource, "restaurant", "xls");
    EXPECT_THAT(restaurant, HasSubstr("<td>Patio &lt;outside&gt; &amp; &quot;cool&quot;</td><td>1</td><td>true</td>"));
    EXPECT_THAT(restaurant, StartsWith(head));
}

TEST(ExportOperationsTest, SingleValuesEscaped) {
    const struct {
        const char* value;
        const char* csv;
        const char* html;
    } cases[] = {
        {"null", "", ""},
        {"true", "true", "true"},
        {"12.0", "12", "12"},
        {"0.30000000000000004", "0.30000000000000004", "0.30000000000000004"},
        {R"("a,b")", "\"a,b\"", "a,b"},
        {R"("6\" nail")", "\"6\"\" nail\"", "6&quot; nail"},
        {R"("cr\ronly")", "cr\ronly", "cr\ronly"},
        {R"("<b>&amp;'")", "<b>&amp;'", "&lt;b&gt;&amp;amp;'"},
        {R"({"b":1,"a":[2.0]})", "\"{\"\"a\"\":[2.0],\"\"b\"\":1}\"", "{&quot;a&quot;:[2.0],&quot;b&quot;:1}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(domain_escape_export_csv_value_json(c.value), c.csv) << c.value;
        EXPECT_EQ(domain_escape_export_html_value_json(c.value), c.html) << c.value;
    }
}

TEST(ExportOperationsTest, UnreadableJsonFailsWithTheReadersMessageOnly) {
    const std::function<void()> calls[] = {
        [] { domain_export_dataset_json("[", "all", "csv"); },
        [] { domain_build_export_tables_json("[", "all"); },
        [] { domain_export_json_payload_json("[", "all"); },
        [] { domain_export_csv_rows_json("[", {}); },
        [] { domain_export_excel_html_json("["); },
        [] { domain_escape_export_csv_value_json("["); },
        [] { domain_escape_export_html_value_json("["); },
        [] { export_tables_waiting("[", "all"); },
    };
    const std::string sentence = export_error_of(calls[0]);
    EXPECT_THAT(sentence, StartsWith("parse error at line 1, column 2: "));
    for (const auto& call : calls) EXPECT_EQ(export_error_of(call), sentence);
    EXPECT_THAT(export_error_of([] { domain_escape_export_csv_value_json(""); }), StartsWith("parse error"));
}

TEST(ExportOperationsTest, TheAsynchronousTwinAnswersAsTheSynchronousOne) {
    for (const char* dataset : {"all", "orders", "customers"})
        EXPECT_EQ(export_tables_waiting(kExportSource, dataset),
                  domain_build_export_tables_json(kExportSource, dataset))
            << dataset;
}

}  // namespace
