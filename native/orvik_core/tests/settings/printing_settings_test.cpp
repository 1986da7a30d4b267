#include "settings/printing_settings.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/settings/settings_normalize.hpp"

namespace settings = orvik_core::settings;
using nlohmann::json;

namespace {

json printing(const json& section) {
    auto out = settings::normalize_printing(&section);
    return out ? *out : json("absent");
}

json printer(json extra) {
    json p = {{"id", "p1"}, {"name", "Front"}};
    p.update(extra);
    return printing({{"printers", {p}}})["printers"][0];
}

TEST(PrintingSettings, SectionShape) {
    EXPECT_EQ(orvik_common::json::write_json(printing(json::object())),
              R"({"devices":{},"printers":[],"roles":{},"rules":[],"stations":[],"version":1})");
    EXPECT_FALSE(settings::normalize_printing(nullptr).has_value());
    for (const json& bad : {json::array(), json("x")}) {
        EXPECT_FALSE(settings::normalize_printing(&bad).has_value());
        EXPECT_FALSE(orvik_core::settings::normalize_orvik_settings({{"printing", bad}}, "").contains("printing"));
    }
    EXPECT_TRUE(
        orvik_core::settings::normalize_orvik_settings({{"printing", json::object()}}, "").contains("printing"));
    EXPECT_EQ(printing({{"preset", "shop"}, {"kitchenSender", "Hub"}})["preset"], "shop");
    EXPECT_FALSE(printing({{"kitchenSender", "Hub"}}).contains("kitchenSender"));
}

TEST(PrintingSettings, PrinterFields) {
    EXPECT_EQ(orvik_common::json::write_json(printer(json::object())),
              R"({"id":"p1","kind":"thermal","name":"Front","transport":"network"})");
    struct Case {
        const char* key;
        json value;
        json expected;  // "absent" when not written
    };
    const Case cases[] = {{"columns", 12, 24},
                          {"columns", 100, 64},
                          {"columns", 32.5, 33},
                          {"columns", "40", "absent"},
                          {"drawerPin", 4.4, 2},
                          {"drawerPin", 4.5, 5},
                          {"drawerPin", 9, 5},
                          {"drawerPin", -1, 2},
                          {"port", 0, 1},
                          {"port", 70000, 65535},
                          {"port", 1e300, 65535},
                          {"bleChunk", 8, 20},
                          {"kind", "Thermal", "thermal"},
                          {"transport", "usb", "network"},
                          {"paper", "A4", "absent"},
                          {"paper", "a4", "a4"},
                          {"drawer", "yes", "absent"},
                          {"model", "   ", "absent"},
                          {"host", " 10.0.0.5 ", "10.0.0.5"},
                          {"darknessMethod", "printer:dc2", "printer:dc2"}};
    for (const auto& c : cases) {
        const json p = printer({{c.key, c.value}});
        EXPECT_EQ(p.contains(c.key) ? p[c.key] : json("absent"), c.expected) << c.key << " " << c.value;
    }
    EXPECT_EQ(printer({{"bleName", std::string(90, 'x')}})["bleName"], std::string(80, 'x'));
}

TEST(PrintingSettings, PrinterListIdsAndBackups) {
    const json out = printing({{"printers",
                                {{{"id", "p1"}, {"name", "   "}},
                                 {{"id", "bad id"}, {"name", "X"}},
                                 {{"id", " p2 "}, {"name", "Kitchen"}, {"backup", "p2"}},
                                 {{"id", "p2"}, {"name", "Duplicate"}},
                                 {{"id", "p3"}, {"name", "Bar"}, {"backup", "p2"}},
                                 {{"id", "p4"}, {"name", "Office"}, {"backup", "p9"}},
                                 "text"}},
                               {"roles", {{"receipt", "p3"}, {"kitchen", "p9"}, {"till", "p2"}}}});
    ASSERT_EQ(out["printers"].size(), 3u);
    EXPECT_EQ(out["printers"][0]["id"], "p2");
    EXPECT_EQ(out["printers"][0]["name"], "Kitchen");
    EXPECT_FALSE(out["printers"][0].contains("backup"));
    EXPECT_EQ(out["printers"][1]["backup"], "p2");
    EXPECT_FALSE(out["printers"][2].contains("backup"));
    EXPECT_EQ(out["roles"], json({{"receipt", "p3"}}));

    json many = json::array();
    for (int i = 0; i < 40; ++i) many.push_back({{"id", "p" + std::to_string(i)}, {"name", "P"}});
    EXPECT_EQ(printing({{"printers", many}})["printers"].size(), 32u);
}

TEST(PrintingSettings, DevicesAndStations) {
    json devices = json::object();
    for (int i = 0; i < 70; ++i) devices["d" + std::string(i < 10 ? "0" : "") + std::to_string(i)] = {{"name", "Till"}};
    devices["zz"] = "text";
    const json out =
        printing({{"printers", {{{"id", "p1"}, {"name", "Front"}}}},
                  {"devices", devices},
                  {"stations",
                   {{{"id", "s1"}, {"name", "Grill"}, {"printer", "p9"}, {"backup", "p1"}},
                    {{"id", "s1"}, {"name", "Again"}},
                    {{"id", "s2"}, {"name", std::string(50, 'g')}, {"categories", {"c1", "c1", " c2 ", "bad cat"}}}}}});
    EXPECT_EQ(out["devices"].size(), 64u);
    EXPECT_TRUE(out["devices"].contains("d63"));
    EXPECT_FALSE(out["devices"].contains("d64"));
    EXPECT_EQ(out["devices"]["d00"], json({{"name", "Till"}, {"roles", json::object()}}));
    ASSERT_EQ(out["stations"].size(), 2u);
    EXPECT_EQ(orvik_common::json::write_json(out["stations"][0]),
              R"({"backup":"p1","categories":[],"id":"s1","name":"Grill","printer":null})");
    EXPECT_EQ(out["stations"][1]["categories"], json({"c1", "c2"}));
    EXPECT_EQ(out["stations"][1]["name"], std::string(40, 'g'));
}

TEST(PrintingSettings, Rules) {
    const json out =
        printing({{"rules",
                   {{{"id", "r1"}, {"moment", "sale.paid"}, {"when", "text"}, {"copies", 0}, {"mode", "asked"}},
                    {{"id", "r2"},
                     {"moment", "sale.paid"},
                     {"when", {{"payments", json::array()}, {"minAmount", 0}}},
                     {"copies", 9}},
                    {{"id", "r3"},
                     {"moment", "x"},
                     {"when", {{"minAmount", 2e15}, {"tills", {"t1"}}, {"customer", "named"}}},
                     {"onFailure", {{"queue", true}, {"notify", "no"}}}},
                    {{"id", "r4"}, {"moment", "bad moment"}},
                    {{"id", "r1"}, {"moment", "dup"}},
                    {{"id", "r5"}, {"moment", "m"}, {"when", {{"minAmount", -5}}}, {"onFailure", "x"}}}}});
    const json& rules = out["rules"];
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ(rules[0]["when"], json::object());
    EXPECT_EQ(rules[0]["copies"], 1);
    EXPECT_EQ(rules[0]["mode"], "asked");
    EXPECT_EQ(rules[1]["when"], json::object());
    EXPECT_EQ(rules[1]["copies"], 5);
    EXPECT_EQ(
        orvik_common::json::write_json(rules[2]),
        R"({"id":"r3","moment":"x","onFailure":{"queue":true},"when":{"customer":"named","minAmount":1000000000000000.0,"tills":["t1"]}})");
    EXPECT_EQ(rules[3]["when"], json::object());
    EXPECT_FALSE(rules[3].contains("onFailure"));
    EXPECT_FALSE(rules[3].contains("copies"));

    json many = json::array();
    for (int i = 0; i < 130; ++i) many.push_back({{"id", "r" + std::to_string(i)}, {"moment", "m"}});
    EXPECT_EQ(printing({{"rules", many}})["rules"].size(), 120u);
}

}  // namespace
