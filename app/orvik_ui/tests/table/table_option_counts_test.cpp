#include "orvik_ui/table/table_controls.hpp"
#include "orvik_ui/table/table_filters_panel.hpp"
#include "orvik_ui/table/table_option_counts.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace orvik_ui::table;

namespace {

struct Ticket {
    QString status;
    QStringList tags;
    QString holder;
    bool archived = false;
};

std::vector<Ticket> tickets() {
    return {{"open", {"vip", "vip"}, "Asha"},  // a repeated option counts once
            {"open", {}, "Bakari"},            // no options: counted nowhere
            {"closed", {"vip", "late"}, "Asha"},
            {"open", {"late"}, "Chiku", true},  // outside the "live" view
            {"waiting", {"late"}, "Asha"}};
}

TableSchema<Ticket> ticketSchema() {
    TableSchema<Ticket> s;
    s.searchText = [](const Ticket& t) { return t.holder; };
    s.filters = {
        std::make_shared<TableChoiceFilter<Ticket>>("status", [](const Ticket& t) { return QStringList{t.status}; }),
        std::make_shared<TableChoiceFilter<Ticket>>("tags", [](const Ticket& t) { return t.tags; }),
        std::make_shared<TableTextFilter<Ticket>>("holder", [](const Ticket& t) { return t.holder; })};
    s.views = {{"live", "Live", [](const Ticket& t) { return !t.archived; }, {}}};
    return s;
}

TableFilterMap::Value choice(QStringList keys) { return std::make_shared<TableChoiceValue>(std::move(keys)); }

TEST(TableOptionCountsTest, OtherFiltersViewAndSearchNarrowTheirOwnChoiceDoesNot) {
    const auto rows = tickets();
    const auto schema = ticketSchema();
    using Counts = std::map<QString, int>;
    struct Case {
        const char* name;
        TableQuery query;
        QString key;
        Counts counts;
    };
    const std::vector<Case> cases{
        {"everything", {}, "tags", {{"vip", 2}, {"late", 3}}},
        {"its own choice is ignored",
         TableQuery{}.withFilter("tags", choice({"vip"})),
         "tags",
         {{"vip", 2}, {"late", 3}}},
        {"another choice narrows",
         TableQuery{}.withFilter("status", choice({"open"})),
         "tags",
         {{"vip", 1}, {"late", 1}}},
        {"the view narrows",
         TableQuery{}.copyWith({.view = QString("live")}),
         "status",
         {{"open", 2}, {"closed", 1}, {"waiting", 1}}},
        {"the search narrows",
         TableQuery{}.withSearch(" asha "),
         "status",
         {{"open", 1}, {"closed", 1}, {"waiting", 1}}},
        {"a text filter narrows",
         TableQuery{}.withFilter("holder", std::make_shared<TableTextValue>("bak")),
         "status",
         {{"open", 1}}},
        {"not a choice filter", {}, "holder", {}},
        {"not in the schema", {}, "priority", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(tableOptionCounts(rows, schema, c.query, c.key), c.counts) << c.name;
}

// The panel over a store: counts come from the store, one request at a time, the last one kept.
TEST(TableOptionCountsTest, StorePanelAsksOneCountAtATimeAndKeepsTheLastAnswer) {
    std::vector<std::pair<TableQuery, std::function<void(std::optional<TableCounts>)>>> asks;
    std::vector<std::set<QString>> facetsAsked;
    OrvikTableFiltersSetup setup;
    setup.title = "Filters";
    setup.sections = {
        {.key = "status", .label = "Status", .options = {{"open", "Open"}, {"closed", "Closed"}}, .counted = true},
        {.key = "tags", .label = "Tags", .options = {{"vip", "VIP"}}}};
    setup.applyText = [](int n) { return QString("Show %1 tickets").arg(n); };
    setup.askCounts = [&](const TableQuery& q, const std::set<QString>& facets,
                          std::function<void(std::optional<TableCounts>)> done) {
        asks.emplace_back(q, std::move(done));
        facetsAsked.push_back(facets);
    };
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* panel = new OrvikTableFiltersPanel(setup, TableQuery{}, {}, &window);
    window.show();
    auto* apply = window.findChild<QAbstractButton*>("table.filters.apply");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(facetsAsked[0], std::set<QString>{"status"});  // only counted sections
    // Before the first answer: zeros.
    EXPECT_EQ(panel->optionCount("status", "open"), 0);
    EXPECT_EQ(panel->optionCount("tags", "vip"), std::nullopt);  // uncounted: no figure
    EXPECT_EQ(apply->text(), "Show 0 tickets");

    // Two edits while the first request waits: no second request yet.
    QTest::mouseClick(window.findChild<QWidget*>("table.filter.status.open"), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QWidget*>("table.filter.tags.vip"), Qt::LeftButton);
    EXPECT_EQ(asks.size(), 1u);
    TableCounts first;
    first.total = 40;
    first.facets["status"] = {{"open", 30}, {"closed", 10}};
    asks[0].second(first);
    EXPECT_EQ(panel->optionCount("status", "open"), 30);
    EXPECT_EQ(panel->optionCount("status", "closed"), 10);
    EXPECT_EQ(apply->text(), "Show 40 tickets");
    // The answer's rebuild asks for the newest draft.
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[1].first, panel->draft());

    // Nothing (a closed list) keeps the previous counts.
    asks[1].second(std::nullopt);
    EXPECT_EQ(panel->optionCount("status", "open"), 30);
    EXPECT_EQ(asks.size(), 2u);  // the draft did not change since: nothing more to ask

    // An answer after the panel closed is dropped without harm.
    QTest::mouseClick(window.findChild<QWidget*>("table.filter.status.closed"), Qt::LeftButton);
    ASSERT_EQ(asks.size(), 3u);
    auto late = asks[2].second;
    delete panel;
    late(first);
}

TEST(TableOptionCountsTest, MemoryPanelCountsEachCountedOption) {
    const auto rows = std::make_shared<const std::vector<Ticket>>(tickets());
    const auto schema = std::make_shared<const TableSchema<Ticket>>(ticketSchema());
    OrvikTableFiltersSetup setup;
    setup.sections = {{.key = "status",
                       .label = "Status",
                       .options = {{"open", "Open"}, {"closed", "Closed"}, {"gone", "Gone"}},
                       .counted = true},
                      {.key = "tags", .label = "Tags", .options = {{"vip", "VIP"}, {"late", "Late"}}, .counted = true}};
    setup.count = [rows, schema](const TableQuery& q) { return tableMatchCount(*rows, *schema, q); };
    setup.optionCounts = [rows, schema](const TableQuery& q, const QString& key) {
        return tableOptionCounts(*rows, *schema, q, key);
    };
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* panel = new OrvikTableFiltersPanel(setup, TableQuery{}, {}, &window);
    window.show();
    EXPECT_EQ(panel->optionCount("status", "open"), 3);
    EXPECT_EQ(panel->optionCount("status", "gone"), 0);
    QTest::mouseClick(window.findChild<QWidget*>("table.filter.tags.late"), Qt::LeftButton);
    EXPECT_EQ(panel->optionCount("status", "open"), 1);
    EXPECT_EQ(panel->optionCount("status", "closed"), 1);
    EXPECT_EQ(panel->optionCount("tags", "vip"), 2);  // its own choice does not narrow it
    auto* chip = window.findChild<OrvikTableChip*>("table.filter.status.closed");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->options().count, 1);
}

TEST(TableFiltersPendingNoteTest, NamesWhatTheDraftChangesUntilItMatchesAgain) {
    OrvikTableFiltersSetup setup;
    setup.views = {{"mine", "Mine"}};
    setup.viewText = "View";
    setup.groupOptions = {{"status", "Status"}};
    setup.groupTitle = "Group";
    setup.sections = {{.key = "status", .label = "Status", .options = {{"open", "Open"}, {"closed", "Closed"}}},
                      {.kind = OrvikFilterKind::number, .key = "total", .label = "Total"}};
    setup.filterCount = [](const TableQuery& q) {
        return static_cast<int>(q.activeFilters().size()) + (q.view ? 1 : 0);
    };
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* panel = new OrvikTableFiltersPanel(setup, TableQuery{}, {}, &window);
    window.show();
    auto* note = window.findChild<QLabel*>("table.filters.pending");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());

    QTest::mouseClick(window.findChild<QWidget*>("table.filter.status.open"), Qt::LeftButton);
    EXPECT_EQ(panel->pendingNote(), "1 filter · Status not applied yet");
    EXPECT_TRUE(note->isVisible());
    QTest::mouseClick(window.findChild<QWidget*>("table.view.mine"), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QWidget*>("table.group.status"), Qt::LeftButton);
    EXPECT_EQ(panel->pendingNote(), "2 filters · View, Status, Group not applied yet");

    // Toggled off again, a choice is no longer pending; an empty number range never is.
    QTest::mouseClick(window.findChild<QWidget*>("table.filter.status.open"), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QWidget*>("table.view.all"), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QWidget*>("table.group.none"), Qt::LeftButton);
    auto* min = window.findChild<QLineEdit*>("table.filter.total.min");
    QTest::keyClicks(min, "5");
    EXPECT_EQ(panel->pendingNote(), "1 filter · Total not applied yet");
    QTest::keyClick(min, Qt::Key_Backspace);
    EXPECT_EQ(panel->pendingNote(), "");
    EXPECT_FALSE(note->isVisible());
}

}  // namespace
