#include "orvik_ui/table/table_value_tests.hpp"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace orvik_ui::table;

namespace {

struct Row {
    QString name;
    std::optional<double> amount;
    std::optional<QDateTime> at;
};

QDateTime at(int h, int m, int s = 0) { return QDateTime(QDate(2026, 3, 1), QTime(h, m, s), Qt::UTC); }

TEST(TableSortTest, EqualityAndText) {
    EXPECT_EQ((TableSort{"name", TableSortDirection::ascending}), (TableSort{"name", TableSortDirection::ascending}));
    EXPECT_NE((TableSort{"name", TableSortDirection::ascending}), (TableSort{"name", TableSortDirection::descending}));
    EXPECT_NE((TableSort{"name", TableSortDirection::ascending}), (TableSort{"Name", TableSortDirection::ascending}));
    EXPECT_EQ((TableSort{"name", TableSortDirection::ascending}).toString(), "TableSort(name, ascending)");
    EXPECT_EQ(toString(TableSortDirection::descending), "TableSortDirection.descending");
}

TEST(TableTextValueTest, EmptyAndEquality) {
    EXPECT_TRUE(TableTextValue("   ").isEmpty());
    EXPECT_FALSE(TableTextValue(" a ").isEmpty());
    EXPECT_TRUE(TableTextValue("Soda") == TableTextValue("Soda"));
    EXPECT_FALSE(TableTextValue("Soda") == TableTextValue("soda"));
    EXPECT_FALSE(TableTextValue("Soda") == TableTextValue("Soda "));
}

TEST(TableTextFilterTest, SubstringIgnoringCaseAndBlanks) {
    const TableTextFilter<Row> f("name", [](const Row& r) { return r.name; });
    EXPECT_EQ(f.key, "name");
    const Row soda{"ORANGE SODA 500ML", {}, {}};
    const Row rice{"Rice", {}, {}};
    const TableTextValue blanks("   "), soda_(" Soda "), none("tea");
    const TableNumberRange wrongKind(1, 2);
    struct Case {
        const Row* row;
        const TableFilterValue* value;
        bool pass;
    };
    const Case cases[] = {{&soda, &blanks, true}, {&rice, &blanks, true}, {&soda, &soda_, true},
                          {&rice, &soda_, false}, {&soda, &none, false},  {&rice, &wrongKind, true},
                          {&rice, nullptr, true}};
    for (const Case& c : cases) EXPECT_EQ(f.test(*c.row, c.value), c.pass) << c.row->name.toStdString();
}

TEST(TableNumberFilterTest, InclusiveBounds) {
    const TableNumberFilter<Row> f("amount", [](const Row& r) { return r.amount; });
    const TableNumberRange maxOnly(std::nullopt, 100), minOnly(10, std::nullopt), both(10, 20),
        open(std::nullopt, std::nullopt);
    const TableTextValue wrongKind("x");
    struct Case {
        std::optional<double> n;
        const TableFilterValue* value;
        bool pass;
    };
    const Case cases[] = {
        {100, &maxOnly, true},
        {100.01, &maxOnly, false},
        {std::nullopt, &maxOnly, false},
        {-5, &maxOnly, true},
        {10, &minOnly, true},
        {9.99, &minOnly, false},
        {10, &both, true},
        {20, &both, true},
        {20.5, &both, false},
        {std::nullopt, &open, true},
        {std::nullopt, &wrongKind, true},
    };
    for (const Case& c : cases) EXPECT_EQ(f.test(Row{"", c.n, {}}, c.value), c.pass) << c.n.value_or(-1);
}

TEST(TableTimeOfDayFilterTest, PlainAndWrappingRanges) {
    const TableTimeOfDayFilter<Row> f("at", [](const Row& r) { return r.at; });
    const TableTimeOfDayRange night(1320, 360), day(540, 1020), from9(540, std::nullopt),
        open(std::nullopt, std::nullopt);
    struct Case {
        std::optional<QDateTime> t;
        const TableFilterValue* value;
        bool pass;
    };
    const Case cases[] = {
        {at(23, 15), &night, true}, {at(5, 59), &night, true},   {at(12, 0), &night, false},
        {at(6, 0), &night, true},   {at(22, 0), &night, true},   {at(6, 1), &night, false},
        {at(9, 0), &day, true},     {at(17, 0, 59), &day, true}, {at(17, 1), &day, false},
        {at(8, 59), &day, false},   {std::nullopt, &day, false}, {at(23, 59), &from9, true},
        {at(8, 0), &from9, false},  {std::nullopt, &open, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.test(Row{"", {}, c.t}, c.value), c.pass) << (c.t ? c.t->toString().toStdString() : "none");
}

TEST(TableTimeOfDayFilterTest, UsesTheDateTimesOwnZone) {
    const TableTimeOfDayFilter<Row> f("at", [](const Row& r) { return r.at; });
    const TableTimeOfDayRange morning(480, 600);
    // 09:30 in Nairobi is 06:30 UTC; the row's own clock decides.
    const QDateTime nairobi(QDate(2026, 3, 1), QTime(9, 30), QTimeZone(3 * 3600));
    EXPECT_TRUE(f.test(Row{"", {}, nairobi}, &morning));
    EXPECT_FALSE(f.test(Row{"", {}, nairobi.toUTC()}, &morning));
}

TEST(TableChangedTest, EqualOnlyForTheSameList) {
    auto list = std::make_shared<const QStringList>(QStringList{"products", "stock_movements"});
    auto same = std::make_shared<const QStringList>(*list);
    const TableChanged a(list), b(list), c(same);
    EXPECT_TRUE(a == a);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
}

}  // namespace
