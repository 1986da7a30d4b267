#include "orvik_core/settings/settings_normalize.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"

using nlohmann::json;
namespace settings = orvik_core::settings;

namespace {

json normalize(const json& input, std::string_view fallback = "") {
    return settings::normalize_orvik_settings(input, fallback);
}

json with_section(const char* section, json value) { return {{section, std::move(value)}}; }

std::vector<json> garbage_values() {
    return {nullptr,
            true,
            false,
            0,
            -1,
            1e308,
            -1e308,
            9007199254740993.0,
            "NaN",
            "Infinity",
            "-",
            "1.2.3",
            "  x  ",
            "",
            std::string(5000, 'z'),
            json::array(),
            json::array({nullptr, 1, "a", json::object()}),
            json::object(),
            {{"a", json::array({{{"b", nullptr}}})}, {"type", "amount"}, {"id", 5}}};
}

// A document that uses every kind of nested record, so the corpus reaches them.
json rich_document() {
    const json design = {{"id", "design:r"}, {"name", "Receipt"}, {"source", "{}"}};
    return normalize(
        {{"companyName", "Acme"},
         {"discounts", {{"presets", {{{"label", "Staff"}}, json::object(), json::object(), {{"id", "vip"}}}}}},
         {"documents",
          {{"customTemplates", json::array({{{"id", "custom:a"}, {"name", "A"}, {"kind", "quote"}, {"source", "{}"}}})},
           {"designs", json::array({design})},
           {"assigned", {{"invoice", "design:r"}}},
           {"designArchive", json::array({design})}}},
         {"inventory", {{"costing", json::object()}}},
         {"numbering", {{"perLocation", true}}},
         {"onlineOrdering", {{"takingOrders", true}}},
         {"pos", {{"mobileMoneyNetworks", {"M-Pesa"}}, {"ticketNamePresets", {"Bar"}}}},
         {"hardware", {{"receiptPrinterTransport", "bluetooth"}, {"kitchenPrinterBleId", "x"}}},
         {"modifiers",
          {{"groups",
            json::array({{{"id", "g"}, {"name", "G"}, {"options", json::array({{{"id", "o"}, {"label", "O"}}})}}})}}},
         {"restaurant",
          {{"kitchenLocationId", "k"}, {"mealPeriods", json::array({{{"name", "Lunch"}, {"start", "11:00"}}})}}},
         {"region", {{"country", "KE"}}},
         {"printing",
          {{"printers", json::array({{{"id", "p1"}, {"name", "Front"}, {"port", 9100}, {"backup", "p2"}},
                                     {{"id", "p2"}, {"name", "Back"}}})},
           {"roles", {{"receipt", "p1"}}},
           {"devices", {{"d1", {{"roles", {{"kitchen", "p2"}}}, {"name", "Till"}}}}},
           {"stations", json::array({{{"id", "s1"}, {"name", "Grill"}, {"printer", "p1"}, {"categories", {"c"}}}})},
           {"rules", json::array({{{"id", "r1"},
                                   {"moment", "sale.paid"},
                                   {"when", {{"payments", {"cash"}}, {"minAmount", 5}}},
                                   {"onFailure", {{"queue", true}}}}})}}}});
}

// Replaces the value at every path (objects, and the first element of arrays) with `garbage`.
void mutate_everywhere(const json& root, json& doc, const json::json_pointer& at, const json& garbage, int depth,
                       std::vector<json>& out) {
    if (depth > 5) return;
    const json& here = root.at(at);
    if (here.is_object()) {
        for (auto it = here.begin(); it != here.end(); ++it) {
            const auto child = at / it.key();
            json copy = root;
            copy[child] = garbage;
            out.push_back(std::move(copy));
            mutate_everywhere(root, doc, child, garbage, depth + 1, out);
        }
    } else if (here.is_array() && !here.empty()) {
        const auto child = at / 0;
        json copy = root;
        copy[child] = garbage;
        out.push_back(std::move(copy));
        mutate_everywhere(root, doc, child, garbage, depth + 1, out);
    }
}

std::vector<json> malformed_corpus() {
    std::vector<json> corpus = {nullptr, json::array(), "settings", 42, json::object()};
    json base = rich_document();
    for (const json& g : garbage_values()) mutate_everywhere(base, base, json::json_pointer(), g, 0, corpus);
    return corpus;
}

TEST(SettingsNormalize, TotalAndIdempotentOverMalformedCorpus) {
    const auto corpus = malformed_corpus();
    ASSERT_GT(corpus.size(), 3000u);
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        const json& input = corpus[i];
        json once;
        ASSERT_NO_THROW(once = normalize(input)) << input.dump();
        ASSERT_TRUE(once.is_object());
        for (const char* key : {"companyName", "currency", "dateFormat", "branding", "developer", "discounts",
                                "documents", "experience", "inventory", "numbering", "onlineOrdering", "pos",
                                "hardware", "modifiers", "loyalty", "receipts", "restaurant", "tax"})
            EXPECT_TRUE(once.contains(key)) << key;
        const std::string first = orvik_common::json::write_json(once);
        const std::string second = orvik_common::json::write_json(normalize(once));
        ASSERT_EQ(first, second) << "input: " << input.dump().substr(0, 400);
        // A merge of the same value as a patch lands on a stable document (sampled to keep the test quick).
        if (input.is_object() && i % 4 == 0) {
            json merged;
            ASSERT_NO_THROW(merged = settings::merge_orvik_settings_patch(input, input));
            ASSERT_EQ(orvik_common::json::write_json(settings::merge_orvik_settings_patch(merged, json::object())),
                      orvik_common::json::write_json(merged));
        }
    }
}

TEST(SettingsNormalize, RichDocumentKeepsItsRecords) {
    const json doc = rich_document();
    EXPECT_EQ(doc["printing"]["printers"][0]["backup"], "p2");
    EXPECT_EQ(doc["documents"]["assigned"]["invoice"], "design:r");
    EXPECT_EQ(doc["discounts"]["presets"][3]["id"], "vip");
    EXPECT_EQ(doc["restaurant"]["mealPeriods"][0]["end"], nullptr);
    EXPECT_EQ(doc["region"]["phoneCallingCode"], "254");
    EXPECT_EQ(doc["hardware"]["receiptPrinterTransport"], "bluetooth");
    EXPECT_TRUE(doc["inventory"].contains("costing"));
}

TEST(SettingsNormalize, UsesTheGivenIdSource) {
    int asked = 0;
    const auto ids = [&asked] { return "X" + std::to_string(++asked); };
    const json out = settings::normalize_orvik_settings_with({{"discounts", {{"presets", {1, 2, 3, 4, 5}}}}}, "", ids);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(out["discounts"]["presets"][4]["id"], "X2");
}

TEST(SettingsNormalize, NonObjectInputGivesDefaults) {
    for (const json& input : {json(nullptr), json::array({1}), json("text"), json(3)}) {
        const json out = normalize(input, "Fallback Co");
        EXPECT_EQ(out["companyName"], "Fallback Co");
        EXPECT_EQ(out["currency"], "TZS");
        EXPECT_EQ(out["dateFormat"], "iso");
        EXPECT_FALSE(out.contains("printing"));
        EXPECT_FALSE(out.contains("region"));
    }
    const json defaults = settings::default_orvik_settings("Acme", "KES");
    EXPECT_EQ(defaults["companyName"], "Acme");
    EXPECT_EQ(defaults["currency"], "KES");
    EXPECT_FALSE(defaults.contains("printing"));
    EXPECT_EQ(defaults.size(), 18u);
}

TEST(SettingsNormalize, UnknownKeysLeaveNoTrace) {
    const json out =
        normalize({{"extra", 1}, {"branding", {{"theme", "bold"}, {"stray", true}}}, {"developer", "text"}});
    EXPECT_FALSE(out.contains("extra"));
    EXPECT_FALSE(out["branding"].contains("stray"));
    EXPECT_EQ(out["branding"]["theme"], "bold");
    EXPECT_EQ(out["developer"], json({{"databaseToolsEnabled", false}}));
}

TEST(SettingsNormalize, CompanyCurrencyAndDateFormat) {
    struct Case {
        json input;
        const char* fallback;
        const char* key;
        json expected;
    };
    const Case cases[] = {
        {{{"companyName", " Acme Traders "}}, "", "companyName", "Acme Traders"},
        {{{"companyName", "   "}}, "", "companyName", ""},
        {{{"companyName", "   "}}, "Acme ", "companyName", "Acme "},
        {{{"companyName", 5}}, " Fall ", "companyName", "Fall"},
        {{{"currency", "KES"}}, "", "currency", "KES"},
        {{{"currency", "kes"}}, "", "currency", "TZS"},
        {{{"currency", "KES "}}, "", "currency", "TZS"},
        {{{"currency", "XAF"}}, "", "currency", "TZS"},
        {{{"currency", " TZS"}}, "", "currency", "TZS"},
        {{{"dateFormat", "US"}}, "", "dateFormat", "iso"},
        {{{"dateFormat", " us"}}, "", "dateFormat", "iso"},
        {{{"dateFormat", "us"}}, "", "dateFormat", "us"},
        {{{"dateFormat", "eu"}}, "", "dateFormat", "eu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.dump());
        EXPECT_EQ(normalize(c.input, c.fallback)[c.key], c.expected);
    }
}

TEST(SettingsNormalize, BrandingRules) {
    struct Case {
        const char* key;
        json value;
        json expected;
    };
    const std::string emoji = "\xF0\x9F\x98\x80";
    const Case cases[] = {
        {"accentColor", " #ABCDEF ", "#abcdef"},
        {"accentColor", "#abc", "#111827"},
        {"accentColor", "#abcdeg", "#111827"},
        {"accentColor", "abcdef1", "#111827"},
        {"accentColor", "#ABCDEF1", "#111827"},
        {"logoDataUrl", "Data:image/png;base64,AA", nullptr},
        {"logoDataUrl", "data:image/", "data:image/"},
        {"logoDataUrl", "data:image/" + std::string(800000 - 11, 'a'), "data:image/" + std::string(800000 - 11, 'a')},
        {"logoDataUrl", "data:image/" + std::string(800001 - 11, 'a'), nullptr},
        {"logoDataUrl", "data:image/" + std::string(800000 - 12, 'a') + emoji, nullptr},
        {"showCompanyName", "false", true},
        {"showCompanyName", 0, true},
        {"showCompanyName", false, false},
        {"logoSize", "Large", "medium"},
        {"theme", "bold", "bold"},
        {"companyAddress", std::string(601, 'a'), std::string(600, 'a')},
        {"companyAddress", std::string(599, 'a') + emoji, std::string(599, 'a')},
        {"companyPhone", "  +255  ", "  +255  "},
        {"footerText", 12, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.dump().substr(0, 60));
        EXPECT_EQ(normalize(with_section("branding", {{c.key, c.value}}))["branding"][c.key], c.expected);
    }
    for (const json& bad : {json::array(), json("x"), json(nullptr)})
        EXPECT_EQ(normalize(with_section("branding", bad))["branding"], normalize(json::object())["branding"]);
}

TEST(SettingsNormalize, DefaultDocumentGolden) {
    const json d = settings::default_orvik_settings("Acme", "TZS");
    EXPECT_EQ(
        orvik_common::json::write_json(d["branding"]),
        R"({"accentColor":"#111827","companyAddress":"","companyEmail":"","companyPhone":"","companyTaxId":"","companyWebsite":"","footerText":"","logoDataUrl":null,"logoPlacement":"above","logoSize":"medium","showCompanyName":true,"theme":"modern"})");
    EXPECT_EQ(
        orvik_common::json::write_json(d["discounts"]),
        R"({"allowCustom":true,"customTypes":["amount","percent"],"maxCustomAmount":null,"maxCustomPercent":20,"presets":[{"id":"disc-5","isActive":true,"label":"5%","type":"percent","value":5},{"id":"disc-10","isActive":true,"label":"10%","type":"percent","value":10},{"id":"disc-20","isActive":true,"label":"20%","type":"percent","value":20}],"requireReasonAbovePercent":20})");
    EXPECT_EQ(
        orvik_common::json::write_json(d["numbering"]),
        R"({"customerPaymentPrefix":"CPAY","invoicePrefix":"INV","minDigits":4,"posOrderPrefix":"POS","purchaseOrderPrefix":"PO","receiptPrefix":"RCPT","restaurantOrderPrefix":"RST","salesOrderPrefix":"SO","salesQuotePrefix":"SQ","shipmentPrefix":"SHP","stockMovementPrefix":"M","supplierPaymentPrefix":"SPAY"})");
    EXPECT_EQ(orvik_common::json::write_json(d["documents"]),
              R"({"defaultFreightAmount":0,"templates":{"invoice":"","purchaseOrder":"","quote":"","salesOrder":""}})");
}

TEST(SettingsMerge, OverlaysOneLevelDeep) {
    const json current = normalize({{"companyName", "Acme"},
                                    {"branding", {{"theme", "bold"}, {"accentColor", "#123456"}}},
                                    {"discounts", {{"customTypes", {"percent"}}}}});
    const json themed = settings::merge_orvik_settings_patch(current, {{"branding", {{"theme", "classic"}}}});
    EXPECT_EQ(themed["branding"]["theme"], "classic");
    EXPECT_EQ(themed["branding"]["accentColor"], "#123456");
    EXPECT_EQ(themed["companyName"], "Acme");

    const json nulled = settings::merge_orvik_settings_patch(current, {{"branding", nullptr}});
    EXPECT_EQ(nulled["branding"], current["branding"]);

    const json reset = settings::merge_orvik_settings_patch(current, {{"branding", {{"theme", nullptr}}}});
    EXPECT_EQ(reset["branding"]["theme"], "modern");

    const json listed =
        settings::merge_orvik_settings_patch(current, {{"discounts", {{"customTypes", json::array({"amount"})}}}});
    EXPECT_EQ(listed["discounts"]["customTypes"], json::array({"amount"}));

    const json renamed = settings::merge_orvik_settings_patch(current, {{"companyName", "Beta"}});
    EXPECT_EQ(renamed["companyName"], "Beta");
    const json unnamed = settings::merge_orvik_settings_patch(json::object(), json::object());
    EXPECT_EQ(unnamed["companyName"], "");
}

TEST(SettingsValueRules, CutNumberOutAndClock) {
    EXPECT_EQ(settings::truncate_utf16("ab\xF0\x9F\x98\x80", 3), "ab");
    EXPECT_EQ(settings::truncate_utf16("\xF0\x9F\x98\x80", 1), "");
    EXPECT_EQ(settings::js_number_value(5.0).dump(), "5");
    EXPECT_EQ(settings::js_number_value(-0.0).dump(), "0");
    EXPECT_EQ(settings::js_number_value(2.5).dump(), "2.5");
    EXPECT_TRUE(settings::js_number_value(9007199254740994.0).is_number_float());
    EXPECT_EQ(settings::format_clock(65), "01:05");
    EXPECT_EQ(settings::format_clock(1500), "25:00");
    EXPECT_EQ(settings::format_clock(0), "00:00");
}

TEST(SettingsDiscounts, CustomTypesLimitsAndPresets) {
    const auto discounts = [](json section) {
        return normalize(with_section("discounts", std::move(section)))["discounts"];
    };
    EXPECT_EQ(discounts({{"customTypes", {"percent", "percent", "Amount", 5}}})["customTypes"],
              json::array({"percent"}));
    EXPECT_EQ(discounts({{"customTypes", json::array()}})["customTypes"], json({"amount", "percent"}));
    EXPECT_EQ(discounts({{"customTypes", json::array({"fixed"})}})["customTypes"], json({"amount", "percent"}));

    struct Case {
        const char* key;
        json value;
        json expected;
    };
    const Case cases[] = {{"maxCustomAmount", "none", nullptr},
                          {"maxCustomAmount", -50, nullptr},
                          {"maxCustomAmount", "TSh 50,000", 50000},
                          {"maxCustomAmount", nullptr, nullptr},
                          {"maxCustomAmount", 12.5, 12.5},
                          {"maxCustomPercent", 150, 100},
                          {"maxCustomPercent", -5, 0},
                          {"maxCustomPercent", "12.5", 12.5},
                          {"maxCustomPercent", true, 20},
                          {"requireReasonAbovePercent", "x", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
        EXPECT_EQ(discounts({{c.key, c.value}})[c.key], c.expected);
    }

    EXPECT_EQ(discounts({{"presets", json::array()}})["presets"], json::array());
    EXPECT_EQ(discounts({{"presets", "x"}})["presets"].size(), 3u);
    EXPECT_EQ(
        orvik_common::json::write_json(discounts({{"presets", {{{"type", "amount"}, {"value", 5000}}}}})["presets"]),
        R"([{"id":"disc-5","isActive":true,"label":"5%","type":"amount","value":5000}])");

    const json presets = discounts({{"presets",
                                     {json::object(),
                                      "text",
                                      json::object(),
                                      {{"label", " Staff "}},
                                      {{"id", "own"}},
                                      json::object(),
                                      {{"type", "percent"}, {"value", 250}},
                                      {{"type", "amount"}, {"value", 250}},
                                      {{"value", "none"}},
                                      {{"value", true}}}}})["presets"];
    EXPECT_EQ(presets[1], settings::default_orvik_settings("", "TZS")["discounts"]["presets"][1]);
    EXPECT_EQ(orvik_common::json::write_json(presets[3]),
              R"({"id":"DISC-1","isActive":true,"label":"Staff","type":"percent","value":0})");
    EXPECT_EQ(presets[4]["id"], "own");
    EXPECT_EQ(presets[5]["id"], "DISC-3");
    EXPECT_EQ(presets[6]["value"], 100);
    EXPECT_EQ(presets[7]["value"], 250);
    EXPECT_EQ(presets[8]["value"], 0);
    EXPECT_EQ(presets[9]["value"], 0);
    // The counter restarts on every call.
    EXPECT_EQ(normalize(with_section("discounts", {{"presets", presets}})),
              normalize(with_section("discounts", {{"presets", presets}})));
    EXPECT_EQ(normalize(with_section("discounts", {{"presets", {1, 2, 3, 4}}}))["discounts"]["presets"][3]["id"],
              "DISC-1");
}

TEST(SettingsDocuments, FreightTemplatesAndCustomTemplates) {
    const auto documents = [](json section) {
        return normalize(with_section("documents", std::move(section)))["documents"];
    };
    EXPECT_EQ(documents({{"defaultFreightAmount", -3}})["defaultFreightAmount"], 0);
    EXPECT_EQ(documents({{"defaultFreightAmount", "2,500"}})["defaultFreightAmount"], 2500);
    EXPECT_EQ(documents({{"defaultFreightAmount", json::object()}})["defaultFreightAmount"], 0);

    const json custom = {{"id", "custom:q1"}, {"name", " Quote A "}, {"kind", "quote"}, {"source", "{}"}, {"x", 1}};
    const json out = documents(
        {{"templates",
          {{"invoice", "Bold"}, {"quote", "custom:q1"}, {"salesOrder", "classic"}, {"purchaseOrder", "custom:q1"}}},
         {"customTemplates", {custom}}});
    EXPECT_EQ(out["templates"]["invoice"], "");
    EXPECT_EQ(out["templates"]["quote"], "custom:q1");
    EXPECT_EQ(out["templates"]["salesOrder"], "classic");
    EXPECT_EQ(out["templates"]["purchaseOrder"], "");
    EXPECT_EQ(orvik_common::json::write_json(out["customTemplates"]),
              R"([{"id":"custom:q1","kind":"quote","name":"Quote A","source":"{}"}])");

    const auto accepted = [&](json entry) {
        return documents({{"customTemplates", {std::move(entry)}}})["customTemplates"].size() == 1;
    };
    json t = custom;
    t["id"] = "custom:";
    EXPECT_TRUE(accepted(t));
    t["id"] = "custom";
    EXPECT_FALSE(accepted(t));
    t["id"] = "Custom:x";
    EXPECT_FALSE(accepted(t));
    t = custom;
    t["name"] = "   ";
    EXPECT_FALSE(accepted(t));
    t = custom;
    t["source"] = "[1]";
    EXPECT_FALSE(accepted(t));
    t["source"] = "{bad";
    EXPECT_FALSE(accepted(t));
    t = custom;
    t["name"] = std::string(81, 'n');
    EXPECT_FALSE(accepted(t));

    EXPECT_EQ(documents({{"customTemplates", "text"}})["customTemplates"], json::array());
    EXPECT_FALSE(documents(json::object()).contains("customTemplates"));

    json many = json::array();
    for (int i = 0; i < 100; ++i) many.push_back(1);
    many.push_back(custom);
    EXPECT_TRUE(documents({{"customTemplates", many}})["customTemplates"].empty());
    json dup = {custom, custom};
    dup[1]["name"] = "Second";
    EXPECT_EQ(documents({{"customTemplates", dup}})["customTemplates"].size(), 1u);
}

TEST(SettingsStockNumbering, ExperienceInventoryAndNumbering) {
    EXPECT_EQ(normalize(with_section("experience", {{"businessType", "Restaurant"}}))["experience"]["businessType"],
              "wholesale");
    EXPECT_EQ(normalize(with_section("experience", {{"businessType", " retail"}}))["experience"]["businessType"],
              "wholesale");
    EXPECT_EQ(normalize(with_section("experience", {{"businessType", "retail"}}))["experience"]["businessType"],
              "retail");
    EXPECT_EQ(normalize(with_section("experience", {{"mode", "Simple"}}))["experience"]["mode"], "advanced");

    const json off = normalize({{"pos", {{"allowOutOfStockSales", false}}}});
    EXPECT_EQ(off["inventory"]["allowNegativeStock"], false);
    const json on =
        normalize({{"pos", {{"allowOutOfStockSales", false}}}, {"inventory", {{"allowNegativeStock", true}}}});
    EXPECT_EQ(on["inventory"]["allowNegativeStock"], true);
    EXPECT_FALSE(normalize(with_section("inventory", {{"costing", "fifo"}}))["inventory"].contains("costing"));
    EXPECT_TRUE(normalize(with_section("inventory", {{"costing", json::object()}}))["inventory"].contains("costing"));

    struct Case {
        json value;
        const char* expected;
    };
    const Case prefixes[] = {{" inv ", "INV"},
                             {"inv/2024", "INV-2024"},
                             {"a  b--c", "A-B-C"},
                             {"--x--", "X"},
                             {"\xC3\xA9n\xC3\xA9", "N"},
                             {"stra\xC3\x9F"
                              "e",
                              "STRASSE"},
                             {"###", "INV"},
                             {"   ", "INV"},
                             {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},
                             {"ABCDEFGHIJK/LM", "ABCDEFGHIJK"},
                             {"abcdefghijk/xy", "ABCDEFGHIJK"},
                             {"ABCDEFGHIJ/K/LM", "ABCDEFGHIJ-K"},
                             {7, "INV"}};
    for (const auto& c : prefixes) {
        SCOPED_TRACE(c.value.dump());
        const json once = normalize(with_section("numbering", {{"invoicePrefix", c.value}}));
        EXPECT_EQ(once["numbering"]["invoicePrefix"], c.expected);
        // A second save of unrelated settings must not change the prefix again.
        EXPECT_EQ(normalize(once)["numbering"]["invoicePrefix"], c.expected);
    }
    const std::pair<json, int> digits[] = {{0, 1}, {12, 8}, {4.5, 5}, {4.49, 4}, {"6", 6}, {true, 4}};
    for (const auto& [value, expected] : digits)
        EXPECT_EQ(normalize(with_section("numbering", {{"minDigits", value}}))["numbering"]["minDigits"], expected)
            << value;
    EXPECT_EQ(normalize(with_section("numbering", {{"perLocation", "yes"}}))["numbering"]["perLocation"], false);
    EXPECT_EQ(normalize(with_section("numbering", {{"perLocation", true}}))["numbering"]["perLocation"], true);
    EXPECT_FALSE(normalize(with_section("numbering", json::object()))["numbering"].contains("perLocation"));
}

}  // namespace

namespace {

TEST(SettingsNormalize, DefaultDocumentMatchesGoldenAndIsStable) {
    std::ifstream file(std::string(ORVIK_TEST_DATA_DIR) + "/default_settings.json");
    ASSERT_TRUE(file.good());
    std::string golden;
    std::getline(file, golden);
    const json defaults = settings::default_orvik_settings("Acme", "TZS");
    EXPECT_EQ(orvik_common::json::write_json(defaults), golden);
    EXPECT_EQ(orvik_common::json::write_json(normalize(defaults)), golden);
}

}  // namespace
