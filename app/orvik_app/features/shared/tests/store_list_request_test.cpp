#include "features/shared/store_list_request.hpp"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <memory>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;
using orvik_app::shared::storeListFilter;
using orvik_app::shared::storeListRequest;
using namespace orvik_ui::table;

QDateTime localAt(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

struct FilterCase {
    const char* name;
    std::shared_ptr<const TableFilterValue> value;
    const char* expected;
};

TEST(StoreListRequestTest, EachFilterKindIsEncodedAsTheStoreReadsIt) {
    const QDateTime now = localAt(2025, 3, 7, 14, 20);
    const FilterCase cases[] = {
        {"custom window includes its last minute",
         std::make_shared<TableDateTimeRange>(TableDatePreset::custom, localAt(2025, 3, 7, 9, 0),
                                              localAt(2025, 3, 7, 17, 30)),
         R"({"from":"2025-03-07T09:00","to":"2025-03-07T17:31"})"},
        {"today", std::make_shared<TableDateTimeRange>(TableDatePreset::today),
         R"({"from":"2025-03-07T00:00","to":"2025-03-08T00:00"})"},
        {"last 7 days", std::make_shared<TableDateTimeRange>(TableDatePreset::last7Days),
         R"({"from":"2025-03-01T00:00","to":"2025-03-08T00:00"})"},
        {"this month", std::make_shared<TableDateTimeRange>(TableDatePreset::thisMonth),
         R"({"from":"2025-03-01T00:00","to":"2025-04-01T00:00"})"},
        {"custom with an open start",
         std::make_shared<TableDateTimeRange>(TableDatePreset::custom, std::nullopt, localAt(2025, 1, 2, 3, 4)),
         R"({"from":null,"to":"2025-01-02T03:05"})"},
        {"time of day", std::make_shared<TableTimeOfDayRange>(540, std::nullopt), R"({"from":540,"to":null})"},
        {"number range", std::make_shared<TableNumberRange>(std::nullopt, 99.5), R"({"min":null,"max":99.5})"},
        {"text is trimmed", std::make_shared<TableTextValue>("  Amina  "), R"({"contains":"Amina"})"},
        {"choices sorted by character codes", std::make_shared<TableChoiceValue>(QStringList{"paid", "draft", "Zed"}),
         R"({"any":["Zed","draft","paid"]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(storeListFilter(c.value.get(), now).dump(), c.expected) << c.name;
}

TEST(StoreListRequestTest, TheRequestHoldsItsKeysInOrderAndLeavesOutEmptyFilters) {
    TableQuery q;
    q.view = QStringLiteral("unpaid");
    q.search = QStringLiteral("  customer 42 ");
    q = q.withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"paid", "draft"}));
    q.filters.set("customer", std::make_shared<TableTextValue>("   "));  // empty: never sent
    q.sort = TableSort{"total", TableSortDirection::descending};
    q.groupBy = QStringLiteral("day");
    q.collapsed = {"2025-03-01", "2025-02-28"};
    const QDateTime now = QDateTime::currentDateTime();
    const ordered_json r = storeListRequest("sales_orders", QJsonObject{{"me", "u-1"}, {"backorders", ""}}, q, now);

    std::vector<std::string> keys;
    for (auto it = r.begin(); it != r.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"list", "params", "view", "search", "filters", "utc_offset_minutes",
                                              "sort", "group_by", "collapsed"}));
    EXPECT_EQ(r["list"], "sales_orders");
    EXPECT_EQ(r["params"]["me"], "u-1");
    EXPECT_EQ(r["view"], "unpaid");
    EXPECT_EQ(r["search"], "customer 42");
    EXPECT_EQ(r["filters"].dump(), R"({"status":{"any":["draft","paid"]}})");
    EXPECT_EQ(r["utc_offset_minutes"], now.offsetFromUtc() / 60);
    EXPECT_EQ(r["sort"].dump(), R"({"field":"total","direction":"desc"})");
    EXPECT_EQ(r["group_by"], "day");
    EXPECT_EQ(r["collapsed"].dump(), R"(["2025-02-28","2025-03-01"])");

    const ordered_json plain = storeListRequest("sales_orders", {}, TableQuery{}, now);
    EXPECT_TRUE(plain["view"].is_null());
    EXPECT_TRUE(plain["sort"].is_null());
    EXPECT_TRUE(plain["group_by"].is_null());
    EXPECT_EQ(plain["filters"].dump(), "{}");
    EXPECT_EQ(plain["params"].dump(), "{}");
}

TEST(StoreListRequestTest, TheOffsetIsTheLocalZonesAtTheMomentOfTheRequest) {
    const QDateTime east(QDate(2025, 3, 7), QTime(12, 0), QTimeZone(3 * 3600));
    const QDateTime west(QDate(2025, 3, 7), QTime(12, 0), QTimeZone(-5 * 3600));
    EXPECT_EQ(storeListRequest("x", {}, {}, east)["utc_offset_minutes"], 180);
    EXPECT_EQ(storeListRequest("x", {}, {}, west)["utc_offset_minutes"], -300);
}

}  // namespace
