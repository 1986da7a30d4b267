#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_core/reports/dataset_export.hpp"

namespace reports = orvik_core::reports;
using OJson = nlohmann::ordered_json;

namespace {

reports::ExportSource source_of(const char* text) { return reports::export_source_from_json(OJson::parse(text)); }

TEST(DatasetExport, CellTextAndEscaping) {
    const struct {
        OJson value;
        const char* cell;
        const char* csv;
        const char* html;
    } cases[] = {
        {nullptr, "", "", ""},
        {true, "true", "true", "true"},
        {12, "12", "12", "12"},
        {12.0, "12", "12", "12"},
        {-0.0, "0", "0", "0"},
        {1e21, "1e+21", "1e+21", "1e+21"},
        {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004", "0.30000000000000004"},
        {"Tea, green", "Tea, green", "\"Tea, green\"", "Tea, green"},
        {"6\" nails", "6\" nails", "\"6\"\" nails\"", "6&quot; nails"},
        {"line\nbreak", "line\nbreak", "\"line\nbreak\"", "line\nbreak"},
        {"cr\ronly", "cr\ronly", "cr\ronly", "cr\ronly"},
        {"=SUM(A1)", "=SUM(A1)", "=SUM(A1)", "=SUM(A1)"},
        {"a&lt;b>'c'", "a&lt;b>'c'", "a&lt;b>'c'", "a&amp;lt;b&gt;'c'"},
        {OJson::parse(R"({"street":"Main","no":5,"geo":[1.5,100.0,1e16]})"),
         R"({"geo":[1.5,100.0,1e16],"no":5,"street":"Main"})",
         R"("{""geo"":[1.5,100.0,1e16],""no"":5,""street"":""Main""}")",
         R"({&quot;geo&quot;:[1.5,100.0,1e16],&quot;no&quot;:5,&quot;street&quot;:&quot;Main&quot;})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reports::cell_text(&c.value), c.cell) << c.value.dump();
        EXPECT_EQ(reports::escape_csv_value(&c.value), c.csv) << c.value.dump();
        EXPECT_EQ(reports::escape_html_value(&c.value), c.html) << c.value.dump();
    }
    EXPECT_EQ(reports::cell_text(nullptr), "");
    EXPECT_EQ(reports::key_text(OJson::parse(R"({"a":1})"), "b"), "");
}

TEST(DatasetExport, ProductsCsvHasNoTitle) {
    const auto source = source_of(R"({"products":[
        {"id":"p1","sku":"T-1","name":"Tea, \"green\"","onHand":12.0,"unitPrice":1500,"isActive":true,"extra":"x"},
        {"id":"p2","name":"Sugar"}]})");
    EXPECT_EQ(reports::export_dataset(source, "products", "csv"),
              "sku,name,description,category,type,unit,onHand,reorderPoint,unitCost,unitPrice,isActive\n"
              "T-1,\"Tea, \"\"green\"\"\",,,,,12,,,1500,true\n"
              ",Sugar,,,,,,,,,");
    EXPECT_EQ(reports::export_dataset(source, "products", "txt"), reports::export_dataset(source, "products", ""));
}

TEST(DatasetExport, OrdersCsvBlocks) {
    const auto source = source_of(R"({"salesOrders":[
        {"number":"SO-0001","type":"x","date":"2026-01-02","customer":"Ama","status":"open","total":100,"remarks":"a\nb"}]})");
    EXPECT_EQ(reports::export_dataset(source, "orders", "csv"),
              "# Sales Quotes\n"
              "type,number,date,customer,status,subtotal,freight,tax,total,remarks\n\n"
              "# Sales Orders\n"
              "type,number,date,customer,status,subtotal,freight,tax,total,paid,invoiced,terms,salesRep,remarks\n"
              "sales_order,SO-0001,2026-01-02,Ama,open,,,,100,,,,,\"a\nb\"\n\n"
              "# Purchase Orders\n"
              "type,number,date,expectedDate,supplier,status,subtotal,freight,tax,total,paid,remarks");
}

TEST(DatasetExport, PaymentTermsRule) {
    const auto source = source_of(R"({"customers":[
        {"name":"a","paymentTermsDays":0},
        {"name":"b","paymentTermsDays":30,"paymentTerms":"old"},
        {"name":"c","paymentTermsDays":30.5},
        {"name":"d","paymentTermsDays":-1},
        {"name":"e","paymentTermsDays":366},
        {"name":"f","paymentTermsDays":"30"},
        {"name":"g","paymentTerms":"stored"},
        {"name":"h","paymentTermsDays":365.0}]})");
    const auto table = reports::customers_table(source.customers);
    const char* expected[] = {"Due on receipt", "Net 30", "", "", "", "", "", "Net 365"};
    ASSERT_EQ(table.rows.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(reports::key_text(table.rows[i], "paymentTerms"), expected[i]) << i;
    // An existing key keeps its place; a new one goes to the end.
    EXPECT_EQ(table.rows[1].dump(), R"({"name":"b","paymentTermsDays":30,"paymentTerms":"Net 30"})");
    EXPECT_EQ(table.rows[6].dump(), R"({"name":"g","paymentTerms":""})");
}

TEST(DatasetExport, WholeWorkspaceDerivedColumns) {
    const auto source = source_of(R"({
        "customers":[{"id":5,"name":"Old"},{"id":"5","name":"Ama"},{"id":"c2","name":"Baraka"}],
        "suppliers":[{"id":"s1","name":"Mill"}],
        "salesOrders":[{"id":"so1","number":"SO-0001"}],
        "invoices":[
            {"number":"INV-1","customerId":5,"salesOrderId":"so1","total":100,"paid":150},
            {"number":"INV-2","customerId":"zz","total":"80"},
            {"number":"INV-3","total":10.5,"paid":"2.25"}],
        "customerPayments":[{"number":"P-1","customerId":{"odd":1}}],
        "supplierPayments":[{"number":"SP-1","supplierId":"s1"},{"number":"SP-2"}]})");
    const auto tables = reports::build_export_tables(source, "Orders");
    ASSERT_EQ(tables.size(), 15u);
    const char* names[] = {"Products",
                           "Customers",
                           "Suppliers",
                           "Sales Quotes",
                           "Sales Orders",
                           "Purchase Orders",
                           "Restaurant Areas",
                           "Restaurant Tables",
                           "Restaurant Table States",
                           "Restaurant Orders",
                           "Restaurant Kitchen Items",
                           "Invoices",
                           "Customer Payments",
                           "Supplier Payments",
                           "Stock Movements"};
    for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(tables[i].name, names[i]);
    EXPECT_EQ(reports::to_csv_rows(tables[11].rows, tables[11].columns),
              "number,date,customer,status,total,paid,balance,sourceOrder\n"
              "INV-1,,Ama,,100,150,0,SO-0001\n"
              "INV-2,,zz,,80,,80,\n"
              "INV-3,,,,10.5,2.25,8.25,");
    EXPECT_EQ(reports::to_csv_rows(tables[12].rows, tables[12].columns),
              "number,date,customer,invoiceId,salesOrderId,amount,method,reference\n"
              "P-1,,\"{\"\"odd\"\":1}\",,,,,");
    EXPECT_EQ(reports::to_csv_rows(tables[13].rows, tables[13].columns),
              "number,date,supplier,purchaseOrderId,amount,method,reference\nSP-1,,Mill,,,,\nSP-2,,,,,,");
    // Without customerId the name is null, not missing.
    EXPECT_TRUE(tables[11].rows[2].contains("customer"));
    EXPECT_TRUE(tables[11].rows[2]["customer"].is_null());
}

TEST(DatasetExport, ParsedDocumentsReadAsTheirSortedText) {
    // A parsed (sorted) document gives the rows its text gives, keys ascending,
    // and every table, derived values included, comes out the same.
    const char* text = R"({"customers":[{"name":"Ama","id":"c1","paymentTermsDays":7}],
        "invoices":[{"total":9,"customerId":"c1","paid":2,"number":"INV-1"}],
        "salesQuotes":[{"type":"old","number":"Q-1"}],
        "stockMovements":[{"qty":1.0}, 5]})";
    const auto sorted_text = nlohmann::json::parse(text).dump();
    const auto from_parsed = reports::export_source_from_json(nlohmann::json::parse(text));
    const auto from_text = source_of(sorted_text.c_str());
    EXPECT_EQ(from_parsed.customers, from_text.customers);
    EXPECT_EQ(from_parsed.customers[0].dump(), R"({"id":"c1","name":"Ama","paymentTermsDays":7})");
    EXPECT_EQ(from_parsed.stockMovements.size(), 1u);
    const auto tables = reports::build_export_tables(from_parsed, "all");
    const auto expected = reports::build_export_tables(from_text, "all");
    ASSERT_EQ(tables.size(), expected.size());
    for (std::size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(tables[i].rows, expected[i].rows) << tables[i].name;
    EXPECT_EQ(
        tables[11].rows[0].dump(),
        R"({"customerId":"c1","number":"INV-1","paid":2,"total":9,"balance":7.0,"customer":"Ama","sourceOrder":""})");
    EXPECT_EQ(tables[3].rows[0].dump(), R"({"number":"Q-1","type":"sales_quote"})");
    // The source given by value is left as it was for a caller that copied it in.
    EXPECT_EQ(from_parsed.invoices[0].dump(), R"({"customerId":"c1","number":"INV-1","paid":2,"total":9})");
}

TEST(DatasetExport, ExcelHtmlGolden) {
    const auto source = source_of(R"({"restaurantAreas":[{"name":"Patio <A&B>","sortOrder":1,"isActive":false},{}]})");
    const auto tables = reports::restaurant_tables(source);
    const std::vector<reports::ExportTable> one{tables[0], tables[2]};
    EXPECT_EQ(reports::to_excel_html(one),
              "<!doctype html>\n"
              "    <html>\n"
              "      <head>\n"
              "        <meta charset=\"utf-8\" />\n"
              "        <style>\n"
              "          body { font-family: Arial, sans-serif; }\n"
              "          table { border-collapse: collapse; margin-bottom: 24px; }\n"
              "          caption { font-weight: 700; padding: 8px 0; text-align: left; }\n"
              "          th, td { border: 1px solid #cbd5e1; padding: 4px 8px; }\n"
              "          th { background: #e2e8f0; }\n"
              "        </style>\n"
              "      </head>\n"
              "      <body>\n"
              "        <table>\n"
              "          <caption>Restaurant Areas</caption>\n"
              "          <thead>\n"
              "            <tr><th>name</th><th>sortOrder</th><th>isActive</th></tr>\n"
              "          </thead>\n"
              "          <tbody>\n"
              "            \n"
              "                  <tr><td>Patio &lt;A&amp;B&gt;</td><td>1</td><td>false</td></tr>\n"
              "                  <tr><td></td><td></td><td></td></tr>\n"
              "          </tbody>\n"
              "        </table>\n"
              "\n"
              "        <table>\n"
              "          <caption>Restaurant Table States</caption>\n"
              "          <thead>\n"
              "            <tr><th>tableId</th><th>serviceStatus</th><th>note</th></tr>\n"
              "          </thead>\n"
              "          <tbody>\n"
              "            \n"
              "          </tbody>\n"
              "        </table></body>\n"
              "    </html>");
    EXPECT_EQ(reports::export_dataset(source, "restaurant", "xls"), reports::to_excel_html(tables));
}

TEST(DatasetExport, PrettyJson) {
    const auto source = source_of(R"({"products":[
        {"zeta":1,"alpha":{"b":[1,2.5,"x\ty"],"a":{}},"e":[],"n":null,"f":100.0,"g":1.5e-7,"u":"\u0001é"},
        {}]})");
    EXPECT_EQ(reports::export_dataset(source, "products", "json"),
              "[\n"
              "  {\n"
              "    \"zeta\": 1,\n"
              "    \"alpha\": {\n"
              "      \"a\": {},\n"
              "      \"b\": [\n"
              "        1,\n"
              "        2.5,\n"
              "        \"x\\ty\"\n"
              "      ]\n"
              "    },\n"
              "    \"e\": [],\n"
              "    \"n\": null,\n"
              "    \"f\": 100.0,\n"
              "    \"g\": 1.5e-7,\n"
              "    \"u\": \"\\u0001é\"\n"
              "  },\n"
              "  {}\n"
              "]");
    EXPECT_EQ(reports::export_dataset(reports::ExportSource{}, "customers", "json"), "[]");
    const auto orders = source_of(R"({"salesOrders":[{"id":"a"}]})");
    EXPECT_EQ(reports::export_dataset(orders, "orders", "json"),
              "{\n"
              "  \"salesQuotes\": [],\n"
              "  \"salesOrders\": [\n"
              "    {\n"
              "      \"id\": \"a\"\n"
              "    }\n"
              "  ],\n"
              "  \"purchaseOrders\": []\n"
              "}");
    const std::string whole = reports::export_dataset(orders, "JSON-ish", "json");
    EXPECT_EQ(whole.substr(0, 38), "{\n  \"products\": [],\n  \"customers\": [],");
    EXPECT_TRUE(whole.ends_with(",\n  \"restaurantKitchenItems\": []\n}")) << whole;
    EXPECT_EQ(reports::json_payload(orders, "everything").size(), 15u);
}

}  // namespace
