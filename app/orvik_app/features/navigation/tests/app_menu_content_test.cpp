// One module's menu content by gates and counts, and the module of a location.
#include "features/navigation/app_menu_content.hpp"

#include <gtest/gtest.h>

using namespace orvik_app::navigation;
namespace pr = orvik_app::page_registry;

namespace {

MenuContentSources sourcesFor(QSet<QString> unreachable = {}, QSet<QString> advanced = {}, bool restaurant = false) {
    MenuContentSources s;
    s.gates.restaurantMode = restaurant;
    s.gates.entryReachable = [unreachable](const QString& id) { return !unreachable.contains(id); };
    s.gates.entryVisible = [unreachable, advanced](const QString& id) {
        return !unreachable.contains(id) && !advanced.contains(id);
    };
    s.gates.entryLabel = [](const QString&, const QString& label) { return label; };
    return s;
}

QStringList sectionLabels(const orvik_ui::app_menu::OrvikMenuSection& section) {
    QStringList labels;
    for (const auto& action : section.actions) labels << action.label;
    return labels;
}

}  // namespace

TEST(AppMenuContent, SimpleModeMovesAdvancedEntriesUnderMore) {
    QStringList opened;
    MenuContentSources s = sourcesFor({}, {"sales-quote-list"});
    s.openPage = [&](const QString& id) { opened << id; };
    const auto content = buildMenuContent(s, "sales");
    ASSERT_EQ(content.sections.size(), 3u);
    EXPECT_EQ(sectionLabels(content.sections[0]), (QStringList{"Sales orders", "Invoices", "Shipments", "Returns"}));
    EXPECT_EQ(content.sections[2].title, QStringLiteral("More"));
    EXPECT_EQ(content.sections[2].id, QStringLiteral("more.sales"));
    EXPECT_TRUE(content.sections[2].folded);
    EXPECT_EQ(sectionLabels(content.sections[2]), QStringList{"Quotes"});
    ASSERT_TRUE(content.primary.has_value());
    EXPECT_EQ(content.primary->label, QStringLiteral("New sale"));
    EXPECT_TRUE(content.primary->creates);
    content.primary->onTap();
    content.sections[0].actions[0].onCreate();
    EXPECT_EQ(opened, (QStringList{"new-sales-order", "new-sales-order"}));
    // Without simple mode's hiding Quotes stays in Orders.
    EXPECT_EQ(buildMenuContent(sourcesFor(), "sales").sections.size(), 2u);
}

TEST(AppMenuContent, AttentionRowsNeedTheirKeyAndAReachablePage) {
    MenuContentSources s = sourcesFor({"sales-order-list-unpaid"});
    s.counts = {{"to-fulfil", 3}, {"awaiting-payment", 2}, {"online-orders", std::nullopt}};
    const auto sales = buildMenuContent(s, "sales");
    ASSERT_TRUE(sales.attention.has_value());
    QStringList keys;
    for (const auto& row : sales.attention->rows) keys << row.key;
    EXPECT_EQ(keys, (QStringList{"to-fulfil", "online-orders"}));
    EXPECT_EQ(sales.attention->rows[1].count, std::nullopt);
    EXPECT_EQ(sales.attention->hint, QStringLiteral("Tap a count to open just those orders."));
    // Restaurant mode moves online orders to the kitchen.
    MenuContentSources r = sourcesFor({}, {}, true);
    r.counts = {{"online-orders", 1}};
    EXPECT_FALSE(buildMenuContent(r, "sales").attention.has_value());
    const auto kitchen = buildMenuContent(r, "restaurant");
    ASSERT_TRUE(kitchen.attention.has_value());
    EXPECT_EQ(kitchen.attention->rows[0].key, QStringLiteral("online-orders"));
    EXPECT_TRUE(sectionLabels(kitchen.sections[0]).contains("Online orders"));
    EXPECT_FALSE(sectionLabels(buildMenuContent(sourcesFor(), "restaurant").sections[0]).contains("Online orders"));
    r.seatedTables = std::make_pair(3, 10);
    EXPECT_EQ(buildMenuContent(r, "restaurant").primary->detail, QStringLiteral("3 of 10 seated"));
    // An attention row without a page opens the approvals.
    MenuContentSources g = sourcesFor();
    QStringList approvals;
    g.counts = {{"approvals", 2}};
    g.openApprovals = [&](const QString& key) { approvals << key; };
    buildMenuContent(g, "general").attention->rows[0].onTap();
    EXPECT_EQ(approvals, QStringList{"approvals"});
}

TEST(AppMenuContent, SetupGuideShowsOnlyWhileIncomplete) {
    EXPECT_EQ(sectionLabels(buildMenuContent(sourcesFor(), "general").sections[0]), QStringList{"Dashboard"});
    MenuContentSources s = sourcesFor();
    s.setupStepsDone = 2;
    const auto general = buildMenuContent(s, "general");
    ASSERT_EQ(general.sections[0].actions.size(), 2u);
    EXPECT_EQ(general.sections[0].actions[1].id, QStringLiteral("getting-started"));
    EXPECT_EQ(general.sections[0].actions[1].badge, QStringLiteral("2 of 6"));
    EXPECT_TRUE(buildMenuContent(sourcesFor(), "nowhere").sections.empty());
}

// The counts and the folded section read in the active language.
TEST(AppMenuContent, BuiltInTextsFollowTheCatalogue) {
    struct Case {
        orvik_ui::foundation::OrvikLocalizations catalogue;
        const char* seated;
        const char* steps;
        const char* more;
    };
    const Case cases[] = {
        {orvik_ui::l10n::OrvikLocalizationsEn(), "3 of 10 seated", "2 of 6", "More"},
        {orvik_ui::l10n::OrvikLocalizationsSw(), "3 kati ya 10 wamekaa", "2 kati ya 6", "Zaidi"},
    };
    for (const Case& c : cases) {
        MenuContentSources r = sourcesFor({}, {}, true);
        r.catalogue = c.catalogue;
        r.seatedTables = std::make_pair(3, 10);
        EXPECT_EQ(buildMenuContent(r, "restaurant").primary->detail, QString::fromUtf8(c.seated));
        MenuContentSources g = sourcesFor();
        g.catalogue = c.catalogue;
        g.setupStepsDone = 2;
        EXPECT_EQ(buildMenuContent(g, "general").sections[0].actions[1].badge, QString::fromUtf8(c.steps));
        MenuContentSources m = sourcesFor({}, {"sales-quote-list"});
        m.catalogue = c.catalogue;
        EXPECT_EQ(buildMenuContent(m, "sales").sections[2].title, QString::fromUtf8(c.more));
    }
}

TEST(AppMenuContent, VisibleModulesAndTheModuleOfALocation) {
    MenuGates cashier;
    cashier.entryReachable = [](const QString& id) { return id == "homepage" || id == "product-list"; };
    QStringList ids;
    for (const auto& module : visibleModules(cashier)) ids << module.id;
    EXPECT_EQ(ids, (QStringList{"general", "inventory"}));

    MenuGates all;
    all.entryReachable = [](const QString&) { return true; };
    const auto shown = visibleModules(all);
    EXPECT_EQ(shown.size(), 7u);  // no kitchen without restaurant mode
    struct Case {
        std::optional<QString> page;
        const char* location;
        std::optional<QString> module;
    };
    const Case cases[] = {
        {QStringLiteral("online-orders"), "/app/sales/online-orders", QStringLiteral("sales")},
        {QStringLiteral("reorder-stock"), "/app/purchasing/reorder", QStringLiteral("purchasing")},
        {QStringLiteral("new-tab"), "/app/new-tab", std::nullopt},
        {std::nullopt, "/app/settings/designs/d1", QStringLiteral("options")},
        {std::nullopt, "/app/inventory/products/p1", QStringLiteral("inventory")},
        {std::nullopt, "/app/restaurant/x", std::nullopt},
        {std::nullopt, "/pos", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(moduleFor(c.page, QString::fromUtf8(c.location), shown), c.module) << c.location;
}
