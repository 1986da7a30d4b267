#include "orvik_ui/table/table_controller.hpp"
#include "orvik_ui/table/text_widths.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace orvik_ui::table;

namespace {

struct R {
    int id;
    QString name;
    bool operator==(const R&) const = default;
};

TEST(OrvikTableControllerTest, NotifiesOnIdentityNotEquality) {
    TableQuery start;
    start.pageSize = 50;
    OrvikTableController<R> c(start);
    EXPECT_EQ(c.query(), start);
    EXPECT_EQ(c.queryRef(), c.defaultsRef());
    EXPECT_EQ(c.density(), OrvikTableDensity::comfortable);
    EXPECT_FALSE(c.order().has_value());
    QSignalSpy spy(&c, &OrvikTableControllerBase::changed);

    c.setQuery(c.queryRef());
    EXPECT_EQ(spy.count(), 0);  // the object it holds
    c.setQuery(TableQuery(c.query()));
    EXPECT_EQ(spy.count(), 1);  // a new object with the same fields
    c.setDensity(OrvikTableDensity::comfortable);
    EXPECT_EQ(spy.count(), 1);
    c.setDensity(OrvikTableDensity::compact);
    EXPECT_EQ(spy.count(), 2);
    const TableSelection<R> one(std::vector<R>{{1, "a"}});
    c.setSelection(one);
    c.setSelection(c.selection());
    EXPECT_EQ(spy.count(), 4);  // a selection always notifies
    c.resetColumns();
    EXPECT_EQ(spy.count(), 5);  // even with nothing to reset
    c.setColumns({"email"}, {"name", "email"});
    EXPECT_EQ(spy.count(), 6);
    EXPECT_EQ(*c.hidden(), std::set<QString>{"email"});
    c.setColumns({"email"}, {"name", "email"});
    EXPECT_EQ(spy.count(), 7);  // always, even unchanged
    c.resetColumns();
    EXPECT_FALSE(c.hidden().has_value());
    EXPECT_FALSE(c.order().has_value());
    EXPECT_EQ(c.defaults(), start);  // the defaults never follow the query
}

TEST(TableSelectionTest, ToggleAllRetainAndState) {
    const std::vector<R> rows{{1, "a"}, {2, "b"}, {3, "c"}};
    TableSelection<R> s;
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.stateOf(rows), std::optional<bool>(false));
    s = s.toggle(rows[2]).toggle(rows[0]);
    EXPECT_EQ(s.rows(), (std::vector<R>{rows[2], rows[0]}));         // insertion order
    EXPECT_EQ(s.inOrder(rows), (std::vector<R>{rows[0], rows[2]}));  // table order
    EXPECT_EQ(s.stateOf(rows), std::nullopt);                        // some
    EXPECT_TRUE(s.contains(R{1, "a"}));                              // by value
    const auto all = s.toggleAll(rows);
    EXPECT_EQ(all.rows(), (std::vector<R>{rows[2], rows[0], rows[1]}));  // kept their places
    EXPECT_EQ(all.stateOf(rows), std::optional<bool>(true));
    EXPECT_TRUE(all.toggleAll(rows).isEmpty());
    EXPECT_EQ(s.toggle(rows[2]).rows(), (std::vector<R>{rows[0]}));
    EXPECT_EQ(TableSelection<R>().toggleAll(std::vector<R>{}).length(), 0);
    EXPECT_EQ(TableSelection<R>().stateOf(std::vector<R>{}), std::optional<bool>(false));

    EXPECT_TRUE(all.retain(std::vector<R>{}).isEmpty());
    const auto same = all.retain(std::vector<R>{{3, "c"}, {2, "b"}, {1, "a"}, {4, "d"}});
    EXPECT_EQ(same.rows(), all.rows());
    const auto pruned = all.retain(std::vector<R>{{2, "b"}, {3, "c"}});
    EXPECT_EQ(pruned.rows(), (std::vector<R>{rows[2], rows[1]}));
    const R* page[] = {&rows[0], &rows[1]};
    EXPECT_EQ(pruned.stateOf(page), std::nullopt);  // pointers to rows work too
}

TEST(OrvikTextWidthsTest, MeasuresOncePerTextFontAndScale) {
    OrvikTextWidths memo;
    QFont font;
    font.setPixelSize(13);
    const double a = memo.of("Filters", font);
    EXPECT_GT(a, 0);
    EXPECT_EQ(memo.of("Filters", font), a);
    EXPECT_EQ(memo.size(), 1);
    EXPECT_GT(memo.of("Filters", font, 2.0), a * 1.5);  // a larger text scale is another entry
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    memo.of("Filters", bold);
    EXPECT_EQ(memo.size(), 3);
    memo.clear();
    EXPECT_EQ(memo.size(), 0);
}

}  // namespace
