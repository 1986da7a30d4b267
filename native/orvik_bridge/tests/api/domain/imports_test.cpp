#include "orvik_bridge/api/domain/imports.hpp"
#include "orvik_bridge/api/domain/import_orders.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "api/domain/walk_cases.hpp"
#include "orvik_bridge/api/domain/import_columns.hpp"
#include "orvik_bridge/api/domain/import_matching.hpp"
#include "orvik_bridge/api/domain/import_previews.hpp"
#include "orvik_core/imports/import_match.hpp"
#include "orvik_core/imports/import_sales_orders.hpp"
#include "orvik_core/imports/import_opening_stock.hpp"
#include "orvik_core/imports/import_preview.hpp"

namespace {

using namespace orvik_bridge::api::domain;
using nlohmann::json;

DomainMatchCandidate candidate_with_id(const std::string& id) {
    DomainMatchCandidate candidate;
    candidate.id = id;
    return candidate;
}

const domain_walk::WalkGroup kImportsWalk{
    "imports", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_decode_html_value", [] { return domain_decode_html_value("") == ""; }},
            {"domain_detect_import_delimiter", [] { return domain_detect_import_delimiter("\xff\xfe") == ","; }},
            {"domain_looks_like_html_table", [] { return !domain_looks_like_html_table("<table"); }},
            {"domain_parse_delimited_rows_json", [] { return domain_parse_delimited_rows_json("", "") == "[]"; }},
            {"domain_parse_html_table_rows_json", [] { return domain_parse_html_table_rows_json("<tr>") == "[]"; }},
            {"domain_parse_import_table_json",
             [] { return domain_parse_import_table_json("\n \n", true) == "{\"columns\":[],\"rows\":[]}"; }},
            {"domain_read_import_text", [] { return domain_read_import_text({}, {"sku"}) == ""; }},
            {"domain_normalize_import_header", [] { return domain_normalize_import_header("\xff -") == ""; }},
            {"domain_normalize_import_status_token",
             [] { return domain_normalize_import_status_token(" \u00a0") == ""; }},
            {"domain_parse_standard_import_number",
             [] {
                 const auto r = domain_parse_standard_import_number(DomainJsValue::of_text("no digits"), 5);
                 return !r.valid && r.value == 0;
             }},
            {"domain_normalize_import_date",
             [] { return !domain_normalize_import_date(DomainJsValue::of_number(NAN)).has_value(); }},
            {"domain_errored_import_detail_rows", [] { return domain_errored_import_detail_rows({}).empty(); }},
            {"domain_read_import_date_field",
             [] {
                 const auto r = domain_read_import_date_field("date", DomainJsValue{}, -3);
                 return !r.date && !r.issue;
             }},
            {"domain_new_customer_placeholder_id", [] { return domain_new_customer_placeholder_id("") == "new:"; }},
            {"domain_existing_product_match_ids",
             [] { return domain_existing_product_match_ids({{}}, {}) == DomainMatchIds{std::nullopt}; }},
            {"domain_existing_customer_match_ids",
             [] {
                 return domain_existing_customer_match_ids({{}}, {candidate_with_id("")}) ==
                        DomainMatchIds{std::nullopt};
             }},
            {"domain_existing_supplier_match_ids",
             [] { return domain_existing_supplier_match_ids({}, {candidate_with_id("x")}).empty(); }},
            {"domain_existing_order_match_ids",
             [] { return domain_existing_order_match_ids({{}}, {}) == DomainMatchIds{std::nullopt}; }},
            {"domain_existing_import_match_ids",
             [] { return domain_existing_import_match_ids("", {{}}, {}) == DomainMatchIds{std::nullopt}; }},
            {"domain_match_ids_by_single_key",
             [] { return domain_match_ids_by_single_key({" "}, {"a"}, {}) == DomainMatchIds{std::nullopt}; }},
            {"domain_match_ids_by_email_then_name",
             [] { return domain_match_ids_by_email_then_name({}, {}, {}, {}, {}).empty(); }},
            {"domain_index_by_match_key", [] { return domain_index_by_match_key({"a"}, {" "}).empty(); }},
            {"domain_normalize_match_key", [] { return domain_normalize_match_key(std::nullopt) == ""; }},
            {"domain_preview_product_import_json",
             [] {
                 return domain_preview_product_import_json("\xff") ==
                        "{\"entity\":\"products\",\"rows\":[],\"issues\":[]}";
             }},
            {"domain_preview_customer_import_json",
             [] {
                 return domain_preview_customer_import_json("") ==
                        "{\"entity\":\"customers\",\"rows\":[],\"issues\":[]}";
             }},
            {"domain_preview_supplier_import_json",
             [] {
                 return domain_preview_supplier_import_json("") ==
                        "{\"entity\":\"suppliers\",\"rows\":[],\"issues\":[]}";
             }},
            {"domain_preview_opening_stock_import_json",
             [] { return domain_preview_opening_stock_import_json("", "[", "[]", false, "", std::nullopt) == ""; }},
            {"domain_normalize_sales_order_import_status",
             [] { return domain_normalize_sales_order_import_status("") == "open"; }},
            {"domain_import_target_fields_json", [] { return !domain_import_target_fields_json().empty(); }},
            {"domain_normalize_import_column_name", [] { return domain_normalize_import_column_name("--") == ""; }},
            {"domain_score_source_column_match", [] { return domain_score_source_column_match("x", "", "") == 0; }},
            {"domain_build_auto_column_mapping_json",
             [] { return domain_build_auto_column_mapping_json("Products", {}) == ""; }},
            {"domain_missing_required_import_mappings",
             [] { return domain_missing_required_import_mappings("", {}).empty(); }},
            {"domain_create_mapped_import_csv_json",
             [] { return domain_create_mapped_import_csv_json("products", "{", {}) == ""; }},
            {"domain_preview_purchase_order_import_json",
             [] { return !domain_preview_purchase_order_import_json("", "[]", "[", "[]", false, "").empty(); }},
            {"domain_preview_sales_order_import_json",
             [] { return !domain_preview_sales_order_import_json("", "{", "[]", "[]", false, "").empty(); }},
        };
    }};

TEST(ImportOperationsTest, TheTableKeepsItsColumnOrderInTheText) {
    EXPECT_EQ(domain_parse_import_table_json("\xEF\xBB\xBFzeta;alpha;zeta\n1;2;3\n4", true),
              "{\"columns\":[\"zeta\",\"alpha\",\"zeta\"],\"rows\":[{\"zeta\":\"3\",\"alpha\":\"2\"},"
              "{\"zeta\":\"\",\"alpha\":\"\"}]}");
    EXPECT_EQ(domain_parse_import_table_json("a\tb\n\"x\ny\"\t\"q\"\"\"", false),
              "{\"columns\":[\"Column 1\",\"Column 2\"],\"rows\":[{\"Column 1\":\"a\",\"Column 2\":\"b\"},"
              "{\"Column 1\":\"x\\ny\",\"Column 2\":\"q\\\"\"}]}");
}

TEST(ImportOperationsTest, EachStepAnswersAsTheCoreRule) {
    EXPECT_EQ(domain_detect_import_delimiter("a;b;c"), ";");
    EXPECT_EQ(domain_detect_import_delimiter("a\tb\tc,d"), "\t");
    EXPECT_EQ(json::parse(domain_parse_delimited_rows_json("a;b\n;\nc", ";")), json::parse("[[\"a\",\"b\"],[\"c\"]]"));
    EXPECT_EQ(json::parse(domain_parse_delimited_rows_json("a,b", "")), json::parse("[[\"a\",\"b\"]]"));
    EXPECT_EQ(json::parse(domain_parse_html_table_rows_json("<table><tr><td>a &amp; b</td></tr></table>")),
              json::parse("[[\"a & b\"]]"));
    EXPECT_TRUE(domain_looks_like_html_table("<TABLE border=1></table>"));
    EXPECT_EQ(domain_decode_html_value("&amp;lt;&nbsp;"), "&lt;&nbsp;");
}

TEST(ImportOperationsTest, CellReadersAnswerAsTheCoreRules) {
    EXPECT_EQ(domain_read_import_text({{"SKU ", " A-1 "}, {"code", "C"}}, {"sku", "code"}), "A-1");
    EXPECT_EQ(domain_read_import_text({{"sku", "  "}, {"code", "C"}, {"code", "D"}}, {"sku", "code"}), "D");
    EXPECT_EQ(domain_normalize_import_header("Unit Price (TZS)"), "unitpricetzs");
    EXPECT_EQ(domain_normalize_import_status_token("  In - Progress "), "in_progress");

    const struct {
        DomainJsValue value;
        bool valid;
        double number;
    } numbers[] = {
        {DomainJsValue::of_text("(1,234.50)"), true, -1234.5},
        {DomainJsValue::of_text("TSh 12,000"), true, 12000},
        {DomainJsValue::of_text("1,2345"), true, 1.2345},
        {DomainJsValue::of_text("12,345,6"), false, 0},
        {DomainJsValue::of_text(" \n "), true, 9},
        {DomainJsValue{}, true, 9},
        {DomainJsValue::of_text("none"), false, 0},
        {DomainJsValue::of_number(12.5), true, 12.5},
    };
    for (const auto& c : numbers) {
        const DomainNumberParseResult r = domain_parse_standard_import_number(c.value, 9);
        EXPECT_EQ(r.valid, c.valid) << c.value.into_json().dump();
        EXPECT_DOUBLE_EQ(r.value, c.number) << c.value.into_json().dump();
    }

    const struct {
        DomainJsValue value;
        std::optional<std::string> date;
    } dates[] = {
        {DomainJsValue::of_text("31-Oct-24 12:50:43 PM"), "2024-10-31"},
        {DomainJsValue::of_text("\n 2024-02-30 \n"), "2024-02-30"},
        {DomainJsValue::of_text("30-Feb-24"), std::nullopt},
        {DomainJsValue::of_number(2024), std::nullopt},
        {DomainJsValue{}, std::nullopt},
    };
    for (const auto& c : dates) EXPECT_EQ(domain_normalize_import_date(c.value), c.date) << c.value.into_json().dump();

    EXPECT_EQ(domain_errored_import_detail_rows(
                  {{1, "error"}, {3, "error"}, {3, "error"}, {2, "error"}, {5, "warning"}, {-4, "error"}}),
              (std::vector<std::int64_t>{2, 3}));
}

TEST(ImportOperationsTest, MatchingAgreesWithTheCoreForEveryKind) {
    DomainMatchDataset dataset;
    dataset.products = {{"p1", "ab-1"}, {"p2", "AB-1"}, {"p3", ""}};
    dataset.customers = {{"cA", {}, "Alpha", "a@x.tz"}, {"cB", {}, "Beta", "b@x.tz"}};
    dataset.suppliers = dataset.customers;
    dataset.sales_orders = {{"so1", {}, {}, {}, "SO-1"}};
    dataset.purchase_orders = {{"po1", {}, {}, {}, "po-1"}};
    const std::vector<DomainMatchSubject> subjects = {{"Ab-1", "Beta", "A@x.tz", " so-1"},
                                                      {"", "beta", "nobody@x", "PO-1"},
                                                      {{}, "Beta  ", {}, {}},
                                                      {" ", "Al pha", "", ""}};
    orvik_core::imports::MatchDataset core;
    const auto to_core = [](const std::vector<DomainMatchCandidate>& list) {
        std::vector<orvik_core::imports::MatchCandidate> out;
        for (const auto& c : list) out.push_back({c.id, c.sku, c.name, c.email, c.number});
        return out;
    };
    core.products = to_core(dataset.products);
    core.customers = to_core(dataset.customers);
    core.suppliers = to_core(dataset.suppliers);
    core.sales_orders = to_core(dataset.sales_orders);
    core.purchase_orders = to_core(dataset.purchase_orders);
    std::vector<orvik_core::imports::MatchSubject> core_subjects;
    for (const auto& s : subjects) core_subjects.push_back({s.sku, s.name, s.email, s.number});

    const struct {
        const char* kind;
        DomainMatchIds expected;
    } cases[] = {
        {"products", {"p1", std::nullopt, std::nullopt, std::nullopt}},
        {"customers", {"cA", "cB", "cB", std::nullopt}},
        {"suppliers", {"cA", "cB", "cB", std::nullopt}},
        {"sales_orders", {"so1", std::nullopt, std::nullopt, std::nullopt}},
        {"purchase_orders", {std::nullopt, "po1", std::nullopt, std::nullopt}},
        {"opening_stock", {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases) {
        const DomainMatchIds ids = domain_existing_import_match_ids(c.kind, subjects, dataset);
        EXPECT_EQ(ids, c.expected) << c.kind;
        EXPECT_EQ(ids, orvik_core::imports::existing_import_match_ids(c.kind, core_subjects, core)) << c.kind;
    }
    EXPECT_EQ(domain_existing_product_match_ids(subjects, dataset.products), cases[0].expected);
    EXPECT_EQ(domain_existing_customer_match_ids(subjects, dataset.customers), cases[1].expected);
    EXPECT_EQ(domain_existing_supplier_match_ids(subjects, dataset.suppliers), cases[2].expected);
    EXPECT_EQ(domain_existing_order_match_ids(subjects, dataset.sales_orders), cases[3].expected);

    // The list forms pair their lists by position.
    EXPECT_EQ(domain_match_ids_by_single_key({"AB-1", "x", std::nullopt}, {"p1", "p2", "extra"}, {"ab-1", "X"}),
              (DomainMatchIds{"p1", "p2", std::nullopt}));
    EXPECT_EQ(domain_match_ids_by_email_then_name({"Beta", "Alpha"}, {"a@x.tz"}, {"cA", "cB"}, {"Alpha", "Beta"},
                                                  {"a@x.tz", "b@x.tz"}),
              (DomainMatchIds{"cA", "cA"}));
    EXPECT_EQ(domain_index_by_match_key({"p1", "p2", "p3", "p4"}, {" AB ", "ab", "", "Cd"}),
              (std::map<std::string, std::string>{{"ab", "p1"}, {"cd", "p4"}}));
    EXPECT_EQ(domain_normalize_match_key(" \u00c9cole  Ya "), "\u00e9cole  ya");
}

TEST(ImportOperationsTest, PreviewsAgreeWithTheCoreRows) {
    const std::string products_csv = "sku,name,unitPrice\n,No sku,\"1,500\"\nB2,Bread,2.5\n";
    const json products = json::parse(domain_preview_product_import_json(products_csv));
    const auto core_products = orvik_core::imports::preview_product_import(products_csv);
    EXPECT_EQ(products.at("entity"), "products");
    ASSERT_EQ(products.at("rows").size(), core_products.rows.size());
    for (std::size_t i = 0; i < core_products.rows.size(); ++i)
        EXPECT_EQ(products["rows"][i], core_products.rows[i].to_json());
    EXPECT_EQ(products.at("issues"),
              json::parse(R"([{"row":2,"field":"sku","severity":"error","message":"SKU is required."}])"));

    const json customers = json::parse(domain_preview_customer_import_json("name,paymentTerms\n,400\n"));
    EXPECT_TRUE(customers["rows"][0]["paymentTermsDays"].is_null());
    EXPECT_EQ(customers["issues"].size(), 2u);
    EXPECT_EQ(customers["issues"][0]["field"], "name");
    EXPECT_EQ(customers["issues"][1]["field"], "paymentTerms");
    const json suppliers = json::parse(domain_preview_supplier_import_json("name,outstanding\nBaraka,\"1,250.00\"\n"));
    EXPECT_EQ(suppliers["rows"][0]["outstanding"], 1250);
    EXPECT_EQ(domain_normalize_sales_order_import_status("Canceled"), "cancelled");
    EXPECT_EQ(domain_normalize_sales_order_import_status("In Progress"), "in_progress");
}

TEST(ImportOperationsTest, OpeningStockPreviewReadsItsReferenceLists) {
    const std::string products = R"([{"id":"p1","sku":"AB-1","name":"Apple","unitCost":2},{"id":7}])";
    const std::string locations =
        R"([{"id":"off","code":"OFF","name":"Old","isActive":false},{"id":"main","code":"M","name":"Main","isActive":true}])";
    const json unknown = json::parse(domain_preview_opening_stock_import_json(
        "sku,qty\nghost,1\n ,2\n", products, locations, false, "2026-01-15", std::nullopt));
    EXPECT_TRUE(unknown.at("rows").empty());
    ASSERT_EQ(unknown.at("issues").size(), 3u);
    EXPECT_EQ(unknown["issues"][0]["message"], "2 rows with blank or unmatched SKUs will be skipped.");
    EXPECT_EQ(unknown["issues"][2]["message"], "Blank SKU; row will be skipped.");

    const json negative = json::parse(domain_preview_opening_stock_import_json(
        "sku,qty,location\nab-1,-3,Nowhere\n", products, locations, true, "2026-01-15", std::nullopt));
    ASSERT_EQ(negative.at("rows").size(), 1u);
    EXPECT_EQ(negative["rows"][0]["locationId"], "main");
    EXPECT_EQ(negative["rows"][0]["unitCost"], 2);
    EXPECT_EQ(negative["issues"].back()["message"], "1 negative opening stock quantity will be imported.");
    const json refused = json::parse(domain_preview_opening_stock_import_json("sku,qty\nab-1,-3\n", products, locations,
                                                                              false, "2026-01-15", std::nullopt));
    EXPECT_TRUE(refused.at("rows").empty());
    EXPECT_EQ(refused["issues"][0]["message"], "Negative stock quantities are disabled in inventory settings.");
    const json no_locations = json::parse(
        domain_preview_opening_stock_import_json("sku,qty\nab-1,1\n", products, "[]", false, "2026-01-15", {}));
    EXPECT_EQ(no_locations["issues"][0]["message"], "Location does not match an active location.");

    const struct {
        const char* products;
        const char* locations;
    } broken[] = {{"[{", "[]"}, {"[]", "[1,"}, {"{}", "[]"}, {"[]", "\"x\""}};
    for (const auto& c : broken) {
        EXPECT_THROW(domain_preview_opening_stock_import_json("sku,qty\nab-1,1\n", c.products, c.locations, false,
                                                              "2026-01-15", std::nullopt),
                     DomainError)
            << c.products << " " << c.locations;
    }
}

TEST(ImportOperationsTest, ColumnMappingAnswersAsTheCoreCatalogue) {
    const json fields = json::parse(domain_import_target_fields_json());
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields.at("products").size(), 9u);
    EXPECT_EQ(fields["products"][0],
              json::parse(R"({"key":"sku","label":"SKU","description":"Unique product code.","aliases":["sku",)"
                          R"("product sku","product code","item code","item","item name","part number","name"],)"
                          R"("required":true})"));
    EXPECT_EQ(fields.at("customers").size(), 11u);
    EXPECT_EQ(domain_normalize_import_column_name("UNIT_Cost"), "unitcost");

    const struct {
        const char* field;
        const char* column;
        std::int64_t score;
    } scores[] = {{"unitPrice", "Unit Price", 120}, {"unitPrice", "Selling Unit Price", 70},
                  {"unitCost", "Cost", 116},        {"unitCost", "Cos", 0},
                  {"sku", "Item Code", 115},        {"sku", "", 0}};
    for (const auto& c : scores)
        EXPECT_EQ(domain_score_source_column_match("products", c.field, c.column), c.score) << c.column;

    EXPECT_EQ(json::parse(domain_build_auto_column_mapping_json("products", {"Item Code", "Description", "Qty"})),
              json::parse(R"({"sku":"Item Code","name":"Description","description":"","category":"","unit":"",)"
                          R"("onHand":"Qty","reorderPoint":"","unitCost":"","unitPrice":""})"));
    EXPECT_EQ(domain_missing_required_import_mappings("customers", {{"name", ""}}), std::vector<std::string>{"name"});
    EXPECT_EQ(domain_missing_required_import_mappings("products", {{"sku", "A"}}), std::vector<std::string>{"name"});
    EXPECT_EQ(domain_create_mapped_import_csv_json("suppliers", R"([{"Vendor":"Ali, \"Big\"","Tel":"1"},{"Tel":2}])",
                                                   {{"name", "Vendor"}, {"phone", "Tel"}}),
              "name,contact,phone,email,address,outstanding,paymentTerms\n\"Ali, \"\"Big\"\"\",,1,,,,\n,,,,,,");

    const auto refusal = [](auto call) {
        try {
            call();
        } catch (const DomainError& e) {
            return std::string(e.what());
        }
        return std::string("no refusal");
    };
    EXPECT_EQ(refusal([] { domain_score_source_column_match("products", "bogus", "x"); }),
              "unknown import field: products.bogus");
    EXPECT_EQ(refusal([] { domain_build_auto_column_mapping_json("stock", {}); }), "unknown import target: stock");
    EXPECT_EQ(refusal([] { domain_missing_required_import_mappings("", {}); }), "unknown import target: ");
    EXPECT_EQ(refusal([] { domain_create_mapped_import_csv_json("nope", "[]", {}); }), "unknown import target: nope");
    EXPECT_NE(refusal([] { domain_create_mapped_import_csv_json("products", "[", {}); }), "no refusal");
}

TEST(ImportOperationsTest, DateFieldsAndPlaceholderIdsAnswerAsTheCoreRules) {
    const auto bad = domain_read_import_date_field("expectedDate", DomainJsValue::of_text("30-Feb-24"), -2);
    EXPECT_FALSE(bad.date);
    ASSERT_TRUE(bad.issue);
    EXPECT_EQ(bad.issue->row, 0) << "a negative row counts as 0";
    EXPECT_EQ(bad.issue->field, "expectedDate");
    EXPECT_EQ(bad.issue->severity, "error");
    EXPECT_EQ(bad.issue->message, "Date must be YYYY-MM-DD or a recognized import date like 31-Oct-24 12:50:43 PM.");
    const auto good = domain_read_import_date_field("date", DomainJsValue::of_text(" 31/10/2024 "), 7);
    EXPECT_EQ(good.date, "2024-10-31");
    EXPECT_FALSE(good.issue);
    EXPECT_FALSE(domain_read_import_date_field("date", DomainJsValue::of_text(" \n "), 4).issue);
    EXPECT_EQ(domain_new_customer_placeholder_id(" Mama Asha "),
              orvik_core::imports::new_customer_placeholder_id(" Mama Asha "));
    EXPECT_EQ(domain_new_customer_placeholder_id(" Mama Asha ").rfind("new:", 0), 0u);
}

}  // namespace
