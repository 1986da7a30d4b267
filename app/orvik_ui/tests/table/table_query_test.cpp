#include "orvik_ui/table/table_query.hpp"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <map>
#include <random>

using namespace orvik_ui::table;

namespace {

struct Item {
    int id = 0;
    QString name;
    QString status;
    QString code;  // a number stored as text
    std::optional<double> amount;
    std::optional<QDateTime> at;
    qint64 qty = 0;
    bool operator==(const Item&) const = default;
};

QDateTime utc(int y, int m, int d, int h = 12, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}

TableValue opt(const std::optional<double>& v) { return v ? TableValue(*v) : TableValue(); }

TableSchema<Item> itemSchema() {
    TableSchema<Item> s;
    s.sorts = {{"name", [](const Item& r) { return TableValue(r.name); }},
               {"code", [](const Item& r) { return TableValue(r.code); }},
               {"amount", [](const Item& r) { return opt(r.amount); }},
               {"at", [](const Item& r) { return r.at ? TableValue(*r.at) : TableValue(); }},
               {"qty", [](const Item& r) { return TableValue(r.qty); }},
               {"label", [](const Item& r) { return r.name.isEmpty() ? TableValue() : TableValue(r.name); }}};
    s.searchText = [](const Item& r) { return r.name + " " + r.code; };
    s.filters = {
        std::make_shared<TableChoiceFilter<Item>>("status", [](const Item& r) { return QStringList{r.status}; }),
        std::make_shared<TableNumberFilter<Item>>("amount", [](const Item& r) { return r.amount; }),
        std::make_shared<TableDateTimeFilter<Item>>(
            "at", [](const Item& r) { return r.at; }, [] { return utc(2026, 3, 15, 10); })};
    s.window = "at";
    s.groupings = {{"status", [](const Item& r) { return r.status; }}};
    s.sums = {{"qty", [](const Item& r) { return TableNumber(r.qty); }},
              {"amount", [](const Item& r) { return TableNumber(r.amount.value_or(0)); }}};
    s.views = {{"open", "Open", [](const Item& r) { return r.status == "open"; }, {}},
               {"big", "Big", [](const Item& r) { return r.qty >= 5; }, {}}};
    return s;
}

// The fixture of hard cases: empty text, equal keys, numbers as text, month ends, non-ASCII.
std::vector<Item> hardCases() {
    return {
        {1, "Ébène chair", "open", "10", 5.5, utc(2026, 1, 31, 23, 59), 3},
        {2, "", "paid", "9", std::nullopt, utc(2026, 2, 28, 0, 0), 1},
        {3, "apple", "open", "100", 2, utc(2026, 2, 1), 5},
        {4, "Apple", "void", "9", 2, std::nullopt, 2},
        {5, "ÉBÈNE table", "paid", "", 7, utc(2025, 12, 31, 23, 59), 4},
        {6, "apple", "open", "010", 2, utc(2026, 3, 31, 23, 59), 6},
    };
}

std::vector<int> ids(const std::vector<const Item*>& rows) {
    std::vector<int> out;
    for (const Item* r : rows) out.push_back(r->id);
    return out;
}

TableQuery sorted(const QString& field, TableSortDirection d = TableSortDirection::ascending) {
    TableQuery q;
    q.sort = TableSort{field, d};
    q.pageSize = 100;
    return q;
}

TEST(CompareTableValuesTest, OneOrderingOfSortValues) {
    struct Case {
        const char* name;
        TableValue a, b;
        int want;
    };
    const Case cases[] = {
        {"both none", {}, {}, 0},
        {"none after", {}, qint64(1), 1},
        {"before none", QString("a"), {}, -1},
        {"whole and real by value", qint64(2), 1.5, 1},
        {"equal whole and real", qint64(2), 2.0, 0},
        {"case folded first", QString("a"), QString("B"), -1},
        {"upper before lower on a tie", QString("B"), QString("b"), -1},
        {"non-ASCII folds", QString("ébène"), QString("ÉBÈNE"), 1},
        {"numbers as text compare as text", QString("10"), QString("9"), -1},
        {"dates by time", utc(2026, 1, 31), utc(2026, 2, 1), -1},
        {"false before true", false, true, -1},
        {"number against text by text form", qint64(10), QString("9"), -1},
    };
    for (const Case& c : cases) {
        const int got = compareTableValues(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.want) << c.name;
    }
    EXPECT_EQ(tableValueText(2.0), "2.0");
    EXPECT_EQ(tableValueText(2.5), "2.5");
}

TEST(RunTableQueryTest, SortsStablyOverHardCases) {
    const auto rows = tableRows(hardCases());
    const auto schema = itemSchema();
    struct Case {
        const char* name;
        TableQuery query;
        std::vector<int> want;
    };
    const Case cases[] = {
        {"text ignores case, then upper first, ties keep source order", sorted("name"), {2, 4, 3, 6, 1, 5}},
        {"descending reverses but equal keys keep source order",
         sorted("name", TableSortDirection::descending),
         {5, 1, 3, 6, 4, 2}},
        {"numbers stored as text sort as text", sorted("code"), {5, 6, 1, 3, 2, 4}},
        {"missing numbers last ascending", sorted("amount"), {3, 4, 6, 1, 5, 2}},
        {"missing numbers first descending", sorted("amount", TableSortDirection::descending), {2, 5, 1, 3, 4, 6}},
        {"month-end dates, missing last", sorted("at"), {5, 1, 3, 2, 6, 4}},
        {"unknown sort key keeps source order", sorted("nope"), {1, 2, 3, 4, 5, 6}},
        {"texts with a missing one: it goes last", sorted("label"), {4, 3, 6, 1, 5, 2}},
        {"and first descending", sorted("label", TableSortDirection::descending), {2, 5, 1, 3, 6, 4}},
    };
    for (const Case& c : cases) EXPECT_EQ(ids(runTableQuery(rows, schema, c.query).matched), c.want) << c.name;
}

TEST(RunTableQueryTest, NumbersAndNonesAsDefined) {
    struct N {
        int id;
        std::optional<qint64> v;
    };
    TableSchema<N> s;
    s.sorts = {{"v", [](const N& r) { return r.v ? TableValue(*r.v) : TableValue(); }}};
    const auto rows = tableRows<N>({{1, 3}, {2, std::nullopt}, {3, 1}});
    auto order = [&](TableSortDirection d) {
        TableQuery q;
        q.sort = TableSort{"v", d};
        std::vector<int> out;
        for (const N* r : runTableQuery(rows, s, q).matched) out.push_back(r->id);
        return out;
    };
    EXPECT_EQ(order(TableSortDirection::ascending), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(order(TableSortDirection::descending), (std::vector<int>{2, 1, 3}));
}

TEST(RunTableQueryTest, SearchFoldsCaseBeyondAscii) {
    const auto rows = tableRows(hardCases());
    const auto schema = itemSchema();
    struct Case {
        const char* search;
        std::vector<int> want;
    };
    const Case cases[] = {{"ébène", {1, 5}},           {"  ÉBÈNE  ", {1, 5}}, {"APPLE", {3, 4, 6}},
                          {"   ", {1, 2, 3, 4, 5, 6}}, {"010", {6}},          {"zzz", {}}};
    for (const Case& c : cases) {
        TableQuery q;
        q.search = c.search;
        EXPECT_EQ(ids(runTableQuery(rows, schema, q).matched), c.want) << c.search;
    }
    TableSchema<Item> blind = schema;
    blind.searchText = nullptr;
    TableQuery q;
    q.search = "zzz";
    EXPECT_EQ(runTableQuery(rows, blind, q).matched.size(), 6u);  // no search text: search ignored
}

TEST(RunTableQueryTest, FiltersViewsAndUnknownKeys) {
    const auto rows = tableRows(hardCases());
    const auto schema = itemSchema();
    const TableQuery base;
    struct Case {
        const char* name;
        TableQuery query;
        std::vector<int> want;
    };
    const Case cases[] = {
        {"choice",
         base.withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"paid", "void"})),
         {2, 4, 5}},
        {"number range inclusive, missing fails",
         base.withFilter("amount", std::make_shared<TableNumberRange>(2, 5.5)),
         {1, 3, 4, 6}},
        {"this month around 15 March",
         base.withFilter("at", std::make_shared<TableDateTimeRange>(TableDatePreset::thisMonth)),
         {6}},
        {"custom window includes the whole last minute",
         base.withFilter("at", std::make_shared<TableDateTimeRange>(TableDatePreset::custom, utc(2026, 1, 1, 0, 0),
                                                                    utc(2026, 1, 31, 23, 59))),
         {1}},
        {"unknown filter key ignored",
         base.withFilter("nope", std::make_shared<TableTextValue>("x")),
         {1, 2, 3, 4, 5, 6}},
        {"empty value never active",
         base.withFilter("status", std::make_shared<TableChoiceValue>()),
         {1, 2, 3, 4, 5, 6}},
        {"view and filter together",
         base.withViewKey("open").withFilter("amount", std::make_shared<TableNumberRange>(std::nullopt, 2)),
         {3, 6}},
    };
    for (const Case& c : cases) {
        const auto result = runTableQuery(rows, schema, c.query);
        EXPECT_EQ(ids(result.matched), c.want) << c.name;
        EXPECT_EQ(tableMatchCount(*rows, schema, c.query), static_cast<int>(c.want.size())) << c.name;
        // View counts never follow filters or search.
        EXPECT_EQ(result.viewCount("open"), 3) << c.name;
        EXPECT_EQ(result.viewCount("big"), 2) << c.name;
    }
    EXPECT_TRUE(base.withFilter("status", std::make_shared<TableChoiceValue>()).filters.empty());
}

TEST(RunTableQueryTest, GroupsInFirstAppearanceOrderWithSums) {
    const auto rows = tableRows(hardCases());
    const auto schema = itemSchema();
    TableQuery q = sorted("name");
    q.groupBy = "status";
    const auto result = runTableQuery(rows, schema, q);
    // Sorted: 2 (paid), 4 (void), 3, 6 (open), 1 (open), 5 (paid) -> paid, void, open.
    EXPECT_EQ(ids(result.matched), (std::vector<int>{2, 5, 4, 3, 6, 1}));
    ASSERT_EQ(result.entries.size(), 9u);
    EXPECT_EQ(result.entries[0].group->key, "paid");
    EXPECT_EQ(result.entries[3].group->key, "void");
    EXPECT_EQ(result.entries[5].group->key, "open");
    EXPECT_EQ(std::get<qint64>(result.entries[5].group->sums[0].second), 14);
    EXPECT_DOUBLE_EQ(std::get<double>(result.entries[0].group->sums[1].second), 7.0);
    EXPECT_EQ(std::get<qint64>(*result.total("qty")), 21);  // whole numbers stay whole
    EXPECT_DOUBLE_EQ(tableNumberValue(*result.total("amount")), 18.5);
}

TEST(RunTableQueryTest, CollapsedGroupKeepsItsSlotsAndPagesRepeatHeaders) {
    const auto rows = tableRows(hardCases());
    const auto schema = itemSchema();
    TableQuery q = sorted("name");
    q.groupBy = "status";
    q.collapsed = {"open"};
    q.pageSize = 5;
    const auto first = runTableQuery(rows, schema, q);
    // Page 0: paid 2, 5; void 4; open 3, 6 collapsed to its header alone.
    ASSERT_EQ(first.entries.size(), 6u);
    EXPECT_TRUE(first.entries[5].isGroup());
    EXPECT_TRUE(first.entries[5].collapsed);
    EXPECT_EQ(first.pageRows.size(), 5u);
    q.page = 1;
    const auto second = runTableQuery(rows, schema, q);
    // Page 1 starts inside "open": its header again, still collapsed, and the row's slot counts.
    ASSERT_EQ(second.entries.size(), 1u);
    EXPECT_EQ(second.entries[0].group->key, "open");
    EXPECT_TRUE(second.entries[0].collapsed);
    EXPECT_EQ(second.pageRows.size(), 1u);
    EXPECT_EQ(second.lastShown(), 6);
}

TEST(RunTableQueryTest, PagingClampsAndCounts) {
    std::vector<Item> many;
    for (int i = 1; i <= 60; ++i) many.push_back({i, QString::number(i), "open", "", 1.0, std::nullopt, 1});
    const auto rows = tableRows(many);
    const auto schema = itemSchema();
    TableQuery q;
    q.page = 7;
    const auto r = runTableQuery(rows, schema, q);
    EXPECT_EQ(r.page, 2);
    EXPECT_EQ(r.pageRows.front()->id, 51);
    EXPECT_EQ(r.pageRows.back()->id, 60);
    EXPECT_EQ(r.firstShown(), 51);
    EXPECT_EQ(r.lastShown(), 60);
    EXPECT_EQ(r.pageCount(), 3);

    const auto empty = runTableQuery(tableRows<Item>({}), schema, q);
    EXPECT_TRUE(empty.entries.empty());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.firstShown(), 0);
    EXPECT_EQ(empty.lastShown(), 0);
    EXPECT_EQ(empty.pageCount(), 1);
    ASSERT_EQ(empty.totals.size(), 2u);
    for (const auto& [key, v] : empty.totals) EXPECT_EQ(std::get<qint64>(v), 0) << key.toStdString();
    for (const auto& [key, v] : empty.viewCounts) EXPECT_EQ(v, 0) << key.toStdString();
}

TEST(TableQueryTest, OperationsMakeNewQueries) {
    TableQuery q;
    q.page = 3;
    EXPECT_EQ(q.cycleSort("name").sort, (TableSort{"name", TableSortDirection::ascending}));
    EXPECT_EQ(q.cycleSort("name").cycleSort("name").sort, (TableSort{"name", TableSortDirection::descending}));
    EXPECT_FALSE(q.cycleSort("name").cycleSort("name").cycleSort("name").sort.has_value());
    EXPECT_EQ(q.cycleSort("name").cycleSort("qty").sort, (TableSort{"qty", TableSortDirection::ascending}));
    EXPECT_EQ(q.cycleSort("name").page, 0);
    EXPECT_EQ(q.withSearch("x").page, 0);
    EXPECT_EQ(q.withViewKey("open").page, 0);
    EXPECT_EQ(q.toggleGroup("a").page, 3);
    EXPECT_EQ(q.toggleGroup("a").collapsed, std::set<QString>{"a"});
    EXPECT_TRUE(q.toggleGroup("a").toggleGroup("a").collapsed.empty());

    TableQuery viewed = q.withViewKey("open");
    viewed.sort = TableSort{"name", TableSortDirection::ascending};
    viewed.groupBy = "status";
    const TableQuery kept = viewed.copyWith({.search = "x"});
    EXPECT_EQ(kept.view, std::optional<QString>("open"));
    EXPECT_EQ(kept.groupBy, std::optional<QString>("status"));
    const TableQuery cleared = viewed.copyWith({.view = std::optional<QString>{}, .sort = std::optional<TableSort>{}});
    EXPECT_FALSE(cleared.view.has_value());
    EXPECT_FALSE(cleared.sort.has_value());
    EXPECT_EQ(cleared.groupBy, std::optional<QString>("status"));

    const TableQuery a = q.withFilter("s", std::make_shared<TableChoiceValue>(QStringList{"x", "y"}));
    const TableQuery b = q.withFilter("s", std::make_shared<TableChoiceValue>(QStringList{"y", "x"}));
    EXPECT_EQ(a.filters, b.filters);  // choice equality ignores order
    EXPECT_FALSE(a.filters == q.withFilter("s", std::make_shared<TableChoiceValue>(QStringList{"x"})).filters);
}

TEST(TableSortCacheTest, ReusedForTheSameListAndDroppedWithIt) {
    const auto schema = itemSchema();
    const size_t before = detail::tableSortCacheSize();
    int calls = 0;
    TableSchema<Item> counting = schema;
    counting.sorts = {{"name", [&](const Item& r) {
                           ++calls;
                           return TableValue(r.name);
                       }}};
    {
        const auto rows = tableRows(hardCases());
        const TableQuery q = sorted("name");
        runTableQuery(rows, counting, q);
        const int once = calls;
        EXPECT_EQ(once, 6);
        runTableQuery(rows, counting, q.withSearch("a"));
        EXPECT_EQ(calls, once);  // same list and sort: cached order
        runTableQuery(tableRows(hardCases()), counting, q);
        EXPECT_EQ(calls, once + 6);  // an equal but new list sorts again
        EXPECT_GE(detail::tableSortCacheSize(), before + 1);
    }
    EXPECT_EQ(detail::tableSortCacheSize(), before);  // gone with its lists
}

// Random rows and queries: grouped sums add up to the totals, pages cover every matched row
// once, and equal keys keep their source order.
TEST(RunTableQueryProperty, GroupsPagesAndStability) {
    std::mt19937 rng(20261217);
    const auto schema = itemSchema();
    const QStringList statuses{"open", "paid", "void", ""};
    const QStringList names{
        "a", "A", "b", "é", "É", "", "10", "9", "Sukari unga 2kg", "sukari UNGA 1kg", "Sukari unga 2KG"};
    for (int round = 0; round < 200; ++round) {
        std::vector<Item> list;
        const int n = std::uniform_int_distribution<int>(0, 80)(rng);
        for (int i = 0; i < n; ++i) {
            Item it;
            it.id = i;
            it.name = names[rng() % names.size()];
            it.status = statuses[rng() % statuses.size()];
            it.code = QString::number(rng() % 20);
            if (rng() % 4) it.amount = static_cast<double>(rng() % 7) * 0.5;
            if (rng() % 5) it.at = utc(2026, 1 + rng() % 3, 1 + rng() % 28, rng() % 24);
            it.qty = rng() % 10;
            list.push_back(it);
        }
        const auto rows = tableRows(list);
        TableQuery q;
        const QStringList fields{"name", "code", "amount", "at", "qty", "label"};
        q.sort = TableSort{fields[rng() % fields.size()],
                           rng() % 2 ? TableSortDirection::ascending : TableSortDirection::descending};
        if (rng() % 2) q.filters.set("status", std::make_shared<TableChoiceValue>(QStringList{statuses[rng() % 4]}));
        if (rng() % 2) q.search = names[rng() % names.size()];
        q.groupBy = rng() % 2 ? std::optional<QString>("status") : std::nullopt;
        q.pageSize = 1 + rng() % 15;

        const auto whole = runTableQuery(rows, schema, q);
        // Stability: within equal sort keys of the ungrouped order, source positions ascend.
        TableQuery flat = q;
        flat.groupBy.reset();
        const auto plain = runTableQuery(rows, schema, flat);
        const auto* keyOf = schema.sortKey(q.sort->field);
        for (size_t i = 1; i < plain.matched.size(); ++i) {
            const int c = compareTableValues((*keyOf)(*plain.matched[i - 1]), (*keyOf)(*plain.matched[i]));
            const int dir = q.sort->direction == TableSortDirection::ascending ? c : -c;
            ASSERT_LE(dir, 0) << "round " << round;
            if (c == 0) {
                ASSERT_LT(plain.matched[i - 1]->id, plain.matched[i]->id) << "round " << round;
            }
        }
        ASSERT_EQ(whole.matched.size(), plain.matched.size());
        ASSERT_EQ(whole.totals.size(), plain.totals.size());

        // Grouped sums equal the ungrouped totals.
        if (q.groupBy) {
            std::map<QString, double> sums;
            std::set<QString> seen;
            TableQuery all = q;
            all.pageSize = std::max<int>(1, whole.matched.size());
            size_t grouped = 0;
            for (const auto& e : runTableQuery(rows, schema, all).entries)
                if (e.isGroup()) {
                    ASSERT_TRUE(seen.insert(e.group->key).second) << "a group appears twice";
                    grouped += e.group->rows.size();
                    for (const auto& [key, v] : e.group->sums) sums[key] += tableNumberValue(v);
                }
            ASSERT_EQ(grouped, whole.matched.size());
            for (const auto& [key, v] : plain.totals)
                ASSERT_NEAR(sums[key], tableNumberValue(v), 1e-9) << key.toStdString() << " round " << round;
        }

        // Paging covers every matched row exactly once, in display order.
        std::vector<const Item*> paged;
        for (int page = 0; page < whole.pageCount(); ++page) {
            TableQuery pq = q;
            pq.page = page;
            const auto r = runTableQuery(rows, schema, pq);
            ASSERT_EQ(r.page, page);
            paged.insert(paged.end(), r.pageRows.begin(), r.pageRows.end());
        }
        ASSERT_EQ(paged, whole.matched) << "round " << round;
        ASSERT_EQ(tableMatchCount(*rows, schema, q), static_cast<int>(whole.matched.size()));
    }
}

}  // namespace
