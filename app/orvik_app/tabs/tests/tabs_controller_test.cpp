// Opening, closing, cycling and stepping back through tabs, and each tab's own history.
#include "tabs/tabs_controller.hpp"

#include <gtest/gtest.h>

using namespace orvik_app::tabs;
namespace pr = orvik_app::page_registry;

namespace {

OrvikPage registryPage(const char* id) {
    const pr::OrvikPage* page = pr::orvikPageById(QString::fromUtf8(id));
    EXPECT_NE(page, nullptr) << id;
    return page ? *page : OrvikPage{};
}

OrvikPage recordPage(const char* path) {
    const auto page = recordPageFor(QString::fromUtf8(path));
    EXPECT_TRUE(page.has_value()) << path;
    return page.value_or(OrvikPage{});
}

QStringList tabIds(const TabsController& tabs) {
    QStringList ids;
    for (const OrvikPage& tab : tabs.state().tabs) ids << tab.id;
    return ids;
}

// A controller at Home whose router follows every returned location, as the shell does.
struct ShownTabs {
    TabsController tabs{QStringLiteral("/app/home")};
    QString shown = QStringLiteral("/app/home");

    ShownTabs() { tabs.noteLocation(shown); }
    void show(const std::optional<QString>& location) {
        if (!location) return;
        shown = *location;
        tabs.noteLocation(bareBackPath(shown));
    }
    // Navigation inside the active tab that does not pass through the controller.
    void follow(const char* location) { show(QString::fromUtf8(location)); }
};

}  // namespace

TEST(TabsController, RecordPagesForViewLocationsOnly) {
    struct Case {
        const char* path;
        const char* id;  // null: no record page
    };
    const Case cases[] = {
        {"/app/sales/orders/42", "edit-order-42"},
        {"/app/sales/orders/new", nullptr},
        {"/app/sales/orders/", nullptr},
        {"/app/sales/orders/42/edit", nullptr},
        {"/app/inventory/products/p1", "edit-product-p1"},
        {"/app/purchasing/orders/3", "edit-purchase-3"},
        {"/app/purchasing/suppliers/s", "edit-supplier-s"},
        {"/app/sales/customers/7", "edit-customer-7"},
        {"/app/sales/ordersx/1", nullptr},
        {"/app/reports/7", nullptr},
    };
    for (const Case& c : cases) {
        const auto page = recordPageFor(QString::fromUtf8(c.path));
        if (!c.id) {
            EXPECT_FALSE(page.has_value()) << c.path;
            continue;
        }
        ASSERT_TRUE(page.has_value()) << c.path;
        EXPECT_EQ(page->id, QString::fromUtf8(c.id));
        EXPECT_EQ(page->path, QString::fromUtf8(c.path));
        EXPECT_EQ(page->label, page->id.section(QLatin1Char('-'), 2));
    }
}

TEST(TabsController, StartsFromTheInitialRoute) {
    EXPECT_TRUE(TabsController(QStringLiteral("/app/home")).state().tabs.empty());
    EXPECT_TRUE(TabsController(QStringLiteral("/nowhere")).state().tabs.empty());
    TabsController order(QStringLiteral("/app/sales/orders/7"));
    ASSERT_EQ(order.state().tabs.size(), 1u);
    EXPECT_EQ(order.state().tabs[0].id, QStringLiteral("edit-order-7"));
    EXPECT_EQ(order.state().activeId, QStringLiteral("edit-order-7"));
    TabsController unpaid(QStringLiteral("/app/sales/orders?view=unpaid"));
    EXPECT_EQ(unpaid.state().activeId, QStringLiteral("sales-order-list-unpaid"));
}

TEST(TabsController, OpenReusesATabAndMovesOnlyTheSameRecord) {
    ShownTabs s;
    s.show(s.tabs.open(registryPage("product-list")));
    s.show(s.tabs.open(registryPage("customer-list")));
    EXPECT_EQ(s.tabs.open(registryPage("product-list")), QStringLiteral("/app/inventory/products"));
    EXPECT_EQ(tabIds(s.tabs), (QStringList{"product-list", "customer-list"}));
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("product-list"));

    // The record of order 42: its edit location moves the same tab and keeps its label.
    OrvikPage order = recordPage("/app/sales/orders/42");
    s.show(s.tabs.open(order));
    s.tabs.rename(order.id, QStringLiteral("SO-0042"));
    OrvikPage edit = order;
    edit.path = QStringLiteral("/app/sales/orders/42/edit");
    s.show(s.tabs.open(edit));
    ASSERT_EQ(s.tabs.state().tabs.size(), 3u);
    EXPECT_EQ(s.tabs.state().tabs[2].path, QStringLiteral("/app/sales/orders/42/edit"));
    EXPECT_EQ(s.tabs.state().tabs[2].label, QStringLiteral("SO-0042"));
    // The step recorded before it brings the tab back to the view.
    EXPECT_EQ(s.tabs.stepBack(), QStringLiteral("/app/sales/orders/42"));
    EXPECT_EQ(s.tabs.state().tabs[2].path, QStringLiteral("/app/sales/orders/42"));
    EXPECT_EQ(s.tabs.state().activeId, order.id);

    // A different page under an open id keeps the stored path.
    OrvikPage other = registryPage("customer-list");
    other.path = QStringLiteral("/app/sales/customers?x=1");
    s.tabs.open(other);
    EXPECT_EQ(s.tabs.state().tabs[1].path, QStringLiteral("/app/sales/customers"));
}

TEST(TabsController, CloseChoosesTheNeighbourOrHome) {
    ShownTabs s;
    for (const char* id : {"product-list", "customer-list", "expenses"}) s.show(s.tabs.open(registryPage(id)));
    // Closing an inactive tab keeps the active one.
    EXPECT_EQ(s.tabs.close(QStringLiteral("product-list")), std::nullopt);
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("expenses"));
    EXPECT_EQ(s.tabs.close(QStringLiteral("nowhere")), std::nullopt);
    // The active last tab gives way to the new last tab.
    EXPECT_EQ(s.tabs.close(QStringLiteral("expenses")), QStringLiteral("/app/sales/customers"));
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("customer-list"));
    // The only tab leaves Home.
    EXPECT_EQ(s.tabs.close(QStringLiteral("customer-list")), QStringLiteral("/app/home"));
    EXPECT_FALSE(s.tabs.state().activeId.has_value());
    EXPECT_TRUE(s.tabs.state().tabs.empty());

    // Closing the active middle tab activates its right-hand neighbour.
    for (const char* id : {"product-list", "customer-list", "expenses"}) s.show(s.tabs.open(registryPage(id)));
    s.show(s.tabs.activate(QStringLiteral("customer-list")));
    EXPECT_EQ(s.tabs.close(QStringLiteral("customer-list")), QStringLiteral("/app/expenses"));
    EXPECT_EQ(s.tabs.closeOthers(QStringLiteral("nowhere")), std::nullopt);
    EXPECT_EQ(s.tabs.closeOthers(QStringLiteral("product-list")), QStringLiteral("/app/inventory/products"));
    EXPECT_EQ(tabIds(s.tabs), QStringList{"product-list"});
    EXPECT_EQ(s.tabs.closeAll(), QStringLiteral("/app/home"));
    EXPECT_TRUE(s.tabs.state().tabs.empty());
}

TEST(TabsController, CyclingWrapsAndStartsFromHome) {
    TabsController tabs(QStringLiteral("/app/home"));
    EXPECT_EQ(tabs.next(), std::nullopt);
    tabs.open(registryPage("product-list"));
    EXPECT_EQ(tabs.next(), QStringLiteral("/app/inventory/products"));
    EXPECT_EQ(tabs.previous(), QStringLiteral("/app/inventory/products"));
    tabs.open(registryPage("customer-list"));
    tabs.open(registryPage("expenses"));
    tabs.home();
    EXPECT_EQ(tabs.next(), QStringLiteral("/app/inventory/products"));
    tabs.home();
    EXPECT_EQ(tabs.previous(), QStringLiteral("/app/expenses"));
    EXPECT_EQ(tabs.next(), QStringLiteral("/app/inventory/products"));
    EXPECT_EQ(tabs.previous(), QStringLiteral("/app/expenses"));
    EXPECT_EQ(tabs.activate(QStringLiteral("nowhere")), std::nullopt);
}

TEST(TabsController, StepsBackToHomeAndToTheListARecordCameFrom) {
    ShownTabs s;
    s.show(s.tabs.open(registryPage("sales-order-list-all")));
    const auto& first = s.tabs.backSteps(QStringLiteral("sales-order-list-all"));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0].page.has_value());
    EXPECT_TRUE(first[0].closesTab);

    // A filtered view reached inside the list tab, then a record opened from it.
    s.follow("/app/sales/orders?view=unpaid");
    s.show(s.tabs.open(recordPage("/app/sales/orders/42")));
    EXPECT_TRUE(s.tabs.canStepBack());
    EXPECT_EQ(s.tabs.stepBack(), QStringLiteral("/app/sales/orders"));
    EXPECT_EQ(tabIds(s.tabs), QStringList{"sales-order-list-all"});
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("sales-order-list-all"));

    // Back from the list: its first step came from Home and closes it.
    s.show(QStringLiteral("/app/sales/orders"));
    EXPECT_EQ(s.tabs.stepBack(), QStringLiteral("/app/home"));
    EXPECT_TRUE(s.tabs.state().tabs.empty());
    EXPECT_FALSE(s.tabs.state().activeId.has_value());
    EXPECT_FALSE(s.tabs.canStepBack());
    EXPECT_EQ(s.tabs.stepBack(), std::nullopt);
}

TEST(TabsController, StepBackReopensAClosedTabWhereTheCurrentStood) {
    ShownTabs s;
    s.show(s.tabs.open(registryPage("product-list")));
    s.show(s.tabs.open(registryPage("customer-list")));
    s.show(s.tabs.open(registryPage("expenses")));
    s.tabs.activate(QStringLiteral("customer-list"));
    s.show(QStringLiteral("/app/sales/customers"));
    s.tabs.close(QStringLiteral("product-list"));
    s.show(s.tabs.activate(QStringLiteral("expenses")));
    // The customers tab's history points at products, closed meanwhile.
    s.show(s.tabs.activate(QStringLiteral("customer-list")));
    EXPECT_EQ(s.tabs.stepBack(), QStringLiteral("/app/inventory/products"));
    EXPECT_EQ(tabIds(s.tabs), (QStringList{"product-list", "expenses"}));
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("product-list"));
}

TEST(TabsController, HistoryKeepsFiftyStepsAtMost) {
    ShownTabs s;
    s.show(s.tabs.open(registryPage("product-list")));
    for (int i = 0; i < 60; ++i) s.show(QStringLiteral("/app/inventory/products/p%1").arg(i));
    const auto& steps = s.tabs.backSteps(QStringLiteral("product-list"));
    ASSERT_EQ(steps.size(), size_t(kBackStepLimit));
    EXPECT_EQ(steps.back().location, QStringLiteral("/app/inventory/products/p58"));
    EXPECT_EQ(steps.front().location, QStringLiteral("/app/inventory/products/p9"));
}

TEST(TabsController, PendingLocationWaitsForTheRouter) {
    ShownTabs s;
    s.show(s.tabs.open(registryPage("product-list")));
    const QString pending = s.tabs.open(registryPage("sales-order-list-unpaid"));
    // The shell rebuilds before the router moved: nothing is recorded in the list tab.
    s.tabs.noteLocation(QStringLiteral("/app/inventory/products"));
    EXPECT_EQ(s.tabs.backSteps(QStringLiteral("product-list")).size(), 1u);
    // The pending path arrives (its query ignored); a later move inside the tab records.
    s.tabs.noteLocation(bareBackPath(pending));
    s.tabs.noteLocation(QStringLiteral("/app/sales/orders/9"));
    const auto& steps = s.tabs.backSteps(QStringLiteral("sales-order-list-unpaid"));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].location, QStringLiteral("/app/sales/orders"));
    EXPECT_TRUE(steps[1].within(QStringLiteral("sales-order-list-unpaid")));
}

TEST(TabsController, SavedBlankFormLeavesNoStepBackIntoIt) {
    ShownTabs s;
    s.show(s.tabs.open(registryPage("sales-order-list-all")));
    s.show(s.tabs.open(registryPage("new-sales-order")));
    // The form saves: its record takes over and the form tab closes.
    const QString location = s.tabs.retarget(recordPage("/app/sales/orders/42"));
    s.tabs.close(QStringLiteral("new-sales-order"));
    s.show(location);
    EXPECT_EQ(tabIds(s.tabs), (QStringList{"sales-order-list-all", "edit-order-42"}));
    // The record inherited the form tab's history: back goes to the list, not the form.
    const auto& steps = s.tabs.backSteps(QStringLiteral("edit-order-42"));
    ASSERT_FALSE(steps.empty());
    for (const BackStep& step : steps) EXPECT_FALSE(isBlankFormPath(step.location)) << step.location.toStdString();
    EXPECT_EQ(s.tabs.stepBack(), QStringLiteral("/app/sales/orders"));
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("sales-order-list-all"));
}

TEST(TabsController, ReplaceKeepsPositionAndCarriesHistory) {
    ShownTabs s;
    s.show(s.tabs.open(registryPage("sales-order-list-all")));
    s.show(s.tabs.open(recordPage("/app/sales/orders/1")));
    s.show(s.tabs.open(registryPage("expenses")));
    s.show(s.tabs.activate(QStringLiteral("edit-order-1")));
    // Stepping to the next record: same position, same history.
    EXPECT_EQ(s.tabs.replace(QStringLiteral("edit-order-1"), recordPage("/app/sales/orders/2")),
              QStringLiteral("/app/sales/orders/2"));
    EXPECT_EQ(tabIds(s.tabs), (QStringList{"sales-order-list-all", "edit-order-2", "expenses"}));
    EXPECT_TRUE(s.tabs.backSteps(QStringLiteral("edit-order-1")).empty());
    ASSERT_FALSE(s.tabs.backSteps(QStringLiteral("edit-order-2")).empty());
    EXPECT_EQ(s.tabs.backSteps(QStringLiteral("edit-order-2")).front().page->id,
              QStringLiteral("sales-order-list-all"));
    // Onto a tab already open: the old one goes and the open one keeps its path.
    s.show(QStringLiteral("/app/sales/orders/2"));
    EXPECT_EQ(s.tabs.replace(QStringLiteral("edit-order-2"), registryPage("expenses")),
              QStringLiteral("/app/expenses"));
    EXPECT_EQ(tabIds(s.tabs), (QStringList{"sales-order-list-all", "expenses"}));
    // An unknown tab id opens the page.
    EXPECT_EQ(s.tabs.replace(QStringLiteral("nowhere"), registryPage("help")), QStringLiteral("/app/help"));
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("help"));
}

TEST(TabsController, RenameSetsAStateOnlyOnChangeAndHistoryRecordsVisits) {
    TabsController tabs(QStringLiteral("/app/home"));
    int changes = 0;
    QObject::connect(&tabs, &TabsController::stateChanged, [&] { ++changes; });
    tabs.open(recordPage("/app/sales/orders/5"));
    tabs.open(registryPage("new-tab"));
    tabs.open(registryPage("expenses"));
    EXPECT_EQ(changes, 3);
    tabs.rename(QStringLiteral("edit-order-5"), QStringLiteral("5"));
    EXPECT_EQ(changes, 3);
    tabs.rename(QStringLiteral("edit-order-5"), QStringLiteral("SO-5"));
    EXPECT_EQ(changes, 4);
    ASSERT_EQ(tabs.history().recent.size(), 3u);
    EXPECT_EQ(tabs.history().recent[0].page.id, QStringLiteral("expenses"));
    tabs.closeAll();
    // Closed in tab order, without the new-tab page.
    ASSERT_EQ(tabs.history().closed.size(), 2u);
    EXPECT_EQ(tabs.history().closed[0].page.id, QStringLiteral("edit-order-5"));
    EXPECT_EQ(tabs.history().closed[0].page.label, QStringLiteral("SO-5"));
    EXPECT_EQ(tabs.history().closed[1].page.id, QStringLiteral("expenses"));
    // Restore clears the histories of steps but keeps the visit history.
    tabs.restore(TabsState{{registryPage("help")}, QStringLiteral("help")});
    EXPECT_TRUE(tabs.backSteps(QStringLiteral("help")).empty());
    EXPECT_EQ(tabs.history().recent[0].page.id, QStringLiteral("help"));
}
