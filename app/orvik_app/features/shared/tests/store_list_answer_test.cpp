#include "features/shared/store_list_core.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace orvik_app::shared;
using nlohmann::json;
using orvik_ui::table::TableNumber;
using orvik_ui::table::TableSummary;

template <class V>
std::optional<V> valueOf(const std::vector<std::pair<QString, V>>& pairs, const QString& key) {
    for (const auto& [k, v] : pairs)
        if (k == key) return v;
    return std::nullopt;
}

TEST(StoreListAnswerTest, ASummaryWithoutSlotsCountsItsMatchingRows) {
    const TableSummary s = readStoreListSummary(json::parse(
        R"({"all": 120, "total": 40, "totals": {"total": 10.5, "paid": null}, "view_counts": {"mine": 3}})"));
    EXPECT_EQ(s.all, 120);
    EXPECT_EQ(s.total, 40);
    EXPECT_EQ(s.slotCount, 40);
    EXPECT_EQ(valueOf(s.totals, "total"), std::optional<TableNumber>(10.5));
    EXPECT_EQ(valueOf(s.totals, "paid"), std::optional<TableNumber>(0.0));  // null counts as 0
    EXPECT_EQ(valueOf(s.viewCounts, "mine"), std::optional<int>(3));
    EXPECT_EQ(readStoreListSummary(json::parse(R"({"all": 5, "total": 4, "slots": 2})")).slotCount, 2);
}

TEST(StoreListAnswerTest, APageReadsItsOptionalFieldsAsEmpty) {
    const StoreListPageMeta m = readStoreListPage(json::parse(R"({"stubs": [false, true]})"), false);
    EXPECT_EQ(m.stubs, (std::vector<bool>{false, true}));
    EXPECT_TRUE(m.keys.empty());
    EXPECT_FALSE(m.firstCursor);
    EXPECT_TRUE(m.groups.empty());
    const StoreListPageMeta g =
        readStoreListPage(json::parse(R"({"stubs": [false, true], "keys": ["Rep 1", null], "first_cursor": ["a", 1],
                        "groups": [{"key": "Rep 1", "count": 7, "subtotals": {"total": null, "paid": 2}}]})"),
                          true);
    ASSERT_EQ(g.keys.size(), 2u);
    EXPECT_EQ(g.keys[0], std::optional<QString>("Rep 1"));
    EXPECT_FALSE(g.keys[1]);
    EXPECT_EQ(g.firstCursor, std::optional<QString>(R"(["a",1])"));
    const auto group = valueOf(g.groups, "Rep 1");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->count, 7);
    EXPECT_EQ(valueOf(group->subtotals, "total"), std::optional<TableNumber>(0.0));
    EXPECT_EQ(valueOf(group->subtotals, "paid"), std::optional<TableNumber>(qint64(2)));
}

TEST(StoreListAnswerTest, MissingOrMistypedRequiredFieldsFail) {
    const struct {
        const char* name;
        std::function<void()> read;
    } cases[] = {
        {"summary without all", [] { readStoreListSummary(json::parse(R"({"total": 1})")); }},
        {"summary with a text total", [] { readStoreListSummary(json::parse(R"({"all": 1, "total": "1"})")); }},
        {"view count not a number",
         [] { readStoreListSummary(json::parse(R"({"all": 1, "total": 1, "view_counts": {"mine": "x"}})")); }},
        {"counts without total", [] { readStoreListCounts(json::parse(R"({"all": 1})")); }},
        {"facet value not a number",
         [] { readStoreListCounts(json::parse(R"({"all": 1, "total": 1, "facets": {"status": {"open": null}}})")); }},
        {"page without stubs", [] { readStoreListPage(json::parse(R"({"rows": []})"), false); }},
        {"grouped page without keys", [] { readStoreListPage(json::parse(R"({"stubs": []})"), true); }},
        {"group without a text key",
         [] { readStoreListPage(json::parse(R"({"stubs": [], "groups": [{"key": 1, "count": 1}]})"), false); }},
        {"group without a count",
         [] { readStoreListPage(json::parse(R"({"stubs": [], "groups": [{"key": "a"}]})"), false); }},
    };
    for (const auto& c : cases) EXPECT_THROW(c.read(), ListAnswerTypeError) << c.name;
}

TEST(StoreListAnswerTest, RowsComeWithTheFactsAtTheirPosition) {
    std::vector<std::string> seen;
    StoreListCore::eachRow(json::parse(R"({"rows": [{"id": "a"}, {"id": "b"}, {"id": "c"}],
                                           "facts": [{"refunded": 1}, null]})"),
                           [&](const json& row, const json* facts) {
                               seen.push_back(row["id"].get<std::string>() + (facts ? facts->dump() : "-"));
                           });
    EXPECT_EQ(seen, (std::vector<std::string>{R"(a{"refunded":1})", "b-", "c-"}));
    int calls = 0;
    StoreListCore::eachRow(json::parse(R"({"total": 3})"), [&](const json&, const json*) { ++calls; });
    EXPECT_EQ(calls, 0);
    const QStringList distinct =
        readStoreListDistinct(json::parse(R"({"distinct": {"rep": ["Asha", 7, null]}})"), "rep");
    EXPECT_EQ(distinct, (QStringList{"Asha", "7", "null"}));
    EXPECT_TRUE(readStoreListDistinct(json::parse("{}"), "rep").isEmpty());
}

}  // namespace
