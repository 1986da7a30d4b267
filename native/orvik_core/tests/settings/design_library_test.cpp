#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "settings/printing_settings.hpp"
#include "orvik_core/settings/settings_normalize.hpp"

namespace settings = orvik_core::settings;
using nlohmann::json;

namespace {

json design(const std::string& id, json name = "Receipt", json source = " {\"version\":2} ") {
    return {{"id", id}, {"name", std::move(name)}, {"source", std::move(source)}, {"extra", 1}};
}

json library(const json& documents) {
    json out = json::object();
    settings::normalize_designs_into(&documents, out);
    return out;
}

TEST(DesignLibrary, Entries) {
    EXPECT_EQ(settings::normalize_design_entry(design("design:a"), true),
              json({{"id", "design:a"}, {"name", "Receipt"}, {"source", " {\"version\":2} "}}));
    EXPECT_EQ(settings::normalize_design_entry(design("design:"), true).has_value(), true);
    for (const json& bad : {design("a"), design("design:a b"), design("design:a", "Receipt", "[1]"),
                            design("design:a", "R", "5"), design("design:a", "R", "{"), design("design:a", "R", "{} x"),
                            design("design:a", "R", "{\"a\":\"" + std::string(256000, 'z') + "\"}"),
                            design("design:a", nullptr), design("design:a", "   ")})
        EXPECT_FALSE(settings::normalize_design_entry(bad, true).has_value()) << bad.dump().substr(0, 80);
    EXPECT_EQ(settings::normalize_design_entry(design("design:a", "   "), false),
              json({{"id", "design:a"}, {"source", " {\"version\":2} "}}));
}

TEST(DesignLibrary, DesignsAssignedAndArchive) {
    json designs = json::array();
    for (int i = 0; i < 70; ++i) designs.push_back(design("design:" + std::to_string(i)));
    designs.insert(designs.begin(), design("design:0", "First"));
    json assigned = {{"invoice", " design:1 "},          {"sales2", "design:1"},       {"sales-order", "design:1"},
                     {std::string(33, 'a'), "design:1"}, {"quote", "design:archived"}, {"receipt", "design:999"}};
    json archive = json::array();
    for (int i = 0; i < 150; ++i) archive.push_back(design("design:archived" + std::to_string(i)));
    const json out = library({{"designs", designs}, {"assigned", assigned}, {"designArchive", archive}});
    ASSERT_EQ(out["designs"].size(), 60u);
    EXPECT_EQ(out["designs"][0]["name"], "First");
    EXPECT_EQ(out["assigned"], json({{"invoice", "design:1"}}));
    ASSERT_EQ(out["designArchive"].size(), 120u);
    EXPECT_EQ(out["designArchive"][0]["id"], "design:archived30");
    EXPECT_FALSE(out["designArchive"][0].contains("name"));

    json many = json::object();
    for (int i = 0; i < 40; ++i)
        many["kind" + std::string(1, static_cast<char>('a' + i / 26)) +
             std::string(1, static_cast<char>('a' + i % 26))] = "design:1";
    EXPECT_EQ(library({{"designs", designs}, {"assigned", many}})["assigned"].size(), 32u);

    const json no_designs = library({{"designs", json::object()}, {"assigned", {{"invoice", "design:1"}}}});
    EXPECT_FALSE(no_designs.contains("designs"));
    EXPECT_EQ(no_designs["assigned"], json::object());
    EXPECT_FALSE(no_designs.contains("designArchive"));
}

TEST(DesignLibrary, WrittenThroughTheSettingsNormaliser) {
    const json out = orvik_core::settings::normalize_orvik_settings(
        {{"documents", {{"designs", {design("design:x")}}, {"assigned", {{"invoice", "design:x"}}}}}}, "");
    EXPECT_EQ(out["documents"]["assigned"], json({{"invoice", "design:x"}}));
    EXPECT_EQ(out["documents"]["designs"].size(), 1u);
    EXPECT_FALSE(out["documents"].contains("designArchive"));
}

}  // namespace
