// The page table, detail and mode routes, query pages and the flattened menu.
#include "l10n/tests/catalogues.hpp"
#include "page_registry/page_registry.hpp"

#include <gtest/gtest.h>

#include <QSet>
#include <QWidget>

#include <memory>
#include <stdexcept>

using namespace orvik_app::page_registry;

namespace {

QStringList flatLabels(const std::vector<FlatMenuRow>& rows) {
    QStringList labels;
    for (const FlatMenuRow& row : rows) labels << row.label;
    return labels;
}

}  // namespace

TEST(PageRegistry, HoldsEightyUniquePagesAndTwentyOneDetailRoutes) {
    const auto& pages = orvikPages();
    ASSERT_EQ(pages.size(), 80u);
    QSet<QString> ids, paths;
    int queried = 0;
    for (const OrvikPage& page : pages) {
        EXPECT_TRUE(page.path.startsWith(QStringLiteral("/app/"))) << page.id.toStdString();
        EXPECT_FALSE(page.label.isEmpty()) << page.id.toStdString();
        EXPECT_TRUE(page.builder) << page.id.toStdString();
        ids.insert(page.id);
        paths.insert(page.path);
        if (page.path.contains(QLatin1Char('?'))) {
            ++queried;
            EXPECT_TRUE(page.path.startsWith(QStringLiteral("/app/sales/orders?view="))) << page.id.toStdString();
        }
    }
    EXPECT_EQ(ids.size(), 80);
    EXPECT_EQ(paths.size(), 80);
    EXPECT_EQ(queried, 5);
    EXPECT_EQ(routablePages().size(), 75u);
    EXPECT_EQ(pages.front().id, QStringLiteral("requisitions"));
    EXPECT_EQ(pages.back().id, QStringLiteral("backup"));

    const auto& details = orvikDetailRoutes();
    ASSERT_EQ(details.size(), 21u);
    for (const OrvikDetailRoute& route : details) {
        EXPECT_EQ(route.path.split(QLatin1Char('/')).count(QStringLiteral(":id")), 1) << route.path.toStdString();
        EXPECT_NE(orvikPageById(route.pageId), nullptr) << route.pageId.toStdString();
    }
    EXPECT_EQ(details.front().path, QStringLiteral("/app/settings/designs/:id"));
    EXPECT_EQ(details.back().path, QStringLiteral("/app/purchasing/suppliers/:id/edit"));

    const auto& modes = orvikModeRoutes();
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].path, QStringLiteral("/pos"));
    EXPECT_EQ(modes[0].id, QStringLiteral("pos"));
    EXPECT_EQ(modes[1].path, QStringLiteral("/pos/display"));
    EXPECT_EQ(modes[1].id, QStringLiteral("pos-display"));
}

TEST(PageRegistry, RowsKeepTheirIdPathAndLabel) {
    struct Row {
        const char* id;
        const char* path;
        const char* label;
    };
    const Row rows[] = {
        {"pos-requisition", "/app/pos/request-stock", "Request stock"},
        {"homepage", "/app/home", "Home"},
        {"sales-order-list-backorders", "/app/sales/orders?view=backorders", "Backorders"},
        {"customer-statement", "/app/sales/statements/customer", "Statement"},
        {"reorder-stock", "/app/purchasing/reorder", "Below reorder"},
        {"stock-adjustment", "/app/inventory/adjustments", "Stock adjustment"},
        {"shift-report", "/app/reports/shifts", "Till report"},
        {"help", "/app/help", "Help center"},
        {"sync-status", "/app/sync", "Sync and LAN hosting"},
        {"backup", "/app/backup", "Data"},
    };
    for (const Row& row : rows) {
        const OrvikPage* page = orvikPageById(QString::fromUtf8(row.id));
        ASSERT_NE(page, nullptr) << row.id;
        EXPECT_EQ(page->path, QString::fromUtf8(row.path)) << row.id;
        EXPECT_EQ(page->label, QString::fromUtf8(row.label)) << row.id;
        EXPECT_EQ(orvikPageForPath(page->path), page) << row.id;
    }
    EXPECT_EQ(orvikPageById(QStringLiteral("edit-customer")), nullptr);
    EXPECT_EQ(orvikPageForPath(QStringLiteral("/app/nowhere")), nullptr);
}

TEST(PageRegistry, QueryLocationsPickOnlyTheFiveViewPages) {
    const OrvikPage& base = *orvikPageById(QStringLiteral("sales-order-list-all"));
    struct Case {
        const char* location;
        const char* page;
    };
    const Case cases[] = {
        {"/app/sales/orders?view=backorders", "sales-order-list-backorders"},
        {"/app/sales/orders?view=unpaid", "sales-order-list-unpaid"},
        {"/app/sales/orders?view=unfulfilled", "sales-order-list-unfulfilled"},
        {"/app/sales/orders?view=all", "sales-order-list-all"},
        {"/app/sales/orders?view=unpaid&page=2", "sales-order-list-all"},
        {"/app/sales/orders?", "sales-order-list-all"},
        {"/app/sales/orders", "sales-order-list-all"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routedPage(base, QString::fromUtf8(c.location)).id, QString::fromUtf8(c.page)) << c.location;
    // Another page keeps itself whatever its query.
    const OrvikPage& products = *orvikPageById(QStringLiteral("product-list"));
    EXPECT_EQ(&routedPage(products, QStringLiteral("/app/inventory/products?view=unpaid")), &products);
}

TEST(PageRegistry, InitialRouteFallsBackToHomeOnlyWhenUnsetOrEmpty) {
    EXPECT_EQ(resolveInitialRoute(nullptr), QStringLiteral("/app/home"));
    EXPECT_EQ(resolveInitialRoute(""), QStringLiteral("/app/home"));
    EXPECT_EQ(resolveInitialRoute("/app/sales/orders/7"), QStringLiteral("/app/sales/orders/7"));
    EXPECT_EQ(resolveInitialRoute("/nowhere?x=1"), QStringLiteral("/nowhere?x=1"));
}

TEST(PageRegistry, DetailIdsPickTheRecordScreen) {
    struct DesignCase {
        std::optional<QString> id;
        const char* designId;
        const char* mode;
    };
    const DesignCase designs[] = {
        {QStringLiteral("d1%40grid"), "d1", "grid"}, {QStringLiteral("d1@grid"), "d1", "grid"},
        {QStringLiteral("d1"), "d1", "design"},      {QStringLiteral("d1@grid@wide"), "d1", "grid@wide"},
        {QStringLiteral("a%20b"), "a b", "design"},  {std::nullopt, "", "design"},
    };
    for (const DesignCase& c : designs) {
        const DesignerTarget target = designerTarget(c.id);
        EXPECT_EQ(target.designId, QString::fromUtf8(c.designId)) << c.id.value_or("<none>").toStdString();
        EXPECT_EQ(target.mode, QString::fromUtf8(c.mode)) << c.id.value_or("<none>").toStdString();
    }
    EXPECT_EQ(printPreviewScreen(QStringLiteral("slips")), QStringLiteral("SlipSettingsScreen"));
    EXPECT_EQ(printPreviewScreen(QStringLiteral("receipt")), QStringLiteral("ReceiptPreviewScreen"));
    EXPECT_EQ(printPreviewScreen(std::nullopt), QStringLiteral("ReceiptPreviewScreen"));

    // The frames built by the routes carry what their screens will be asked to show.
    const auto& details = orvikDetailRoutes();
    std::unique_ptr<QWidget> designer(details[0].builder(QStringLiteral("inv%402@grid")));
    EXPECT_EQ(designer->property("screen").toString(), QStringLiteral("DocumentDesignerScreen"));
    EXPECT_EQ(designer->property("designId").toString(), QStringLiteral("inv"));
    EXPECT_EQ(designer->property("mode").toString(), QStringLiteral("2@grid"));
    std::unique_ptr<QWidget> slips(details[1].builder(QStringLiteral("slips")));
    EXPECT_EQ(slips->property("screen").toString(), QStringLiteral("SlipSettingsScreen"));
    std::unique_ptr<QWidget> priceList(details[16].builder(std::nullopt));
    EXPECT_EQ(details[16].path, QStringLiteral("/app/sales/price-lists/:id"));
    EXPECT_EQ(priceList->property("recordId").toString(), QStringLiteral("new"));
    std::unique_ptr<QWidget> customer(details[17].builder(std::nullopt));
    EXPECT_EQ(customer->property("recordId").toString(), QString());
    std::unique_ptr<QWidget> order(details[3].builder(QStringLiteral("42")));
    EXPECT_EQ(order->property("screen").toString(), QStringLiteral("SalesOrderPage"));
    EXPECT_EQ(order->property("recordId").toString(), QStringLiteral("42"));
    EXPECT_EQ(order->property("title").toString(), QStringLiteral("Sales orders"));
}

TEST(PageRegistry, PagesBuildTheirTitledFrameAndRecordHandlesRefuse) {
    for (const OrvikPage& page : orvikPages()) {
        std::unique_ptr<QWidget> screen(page.builder());
        ASSERT_NE(screen, nullptr) << page.id.toStdString();
        EXPECT_EQ(screen->property("title").toString(), page.label) << page.id.toStdString();
    }
    std::unique_ptr<QWidget> unpaid(orvikPageById(QStringLiteral("sales-order-list-unpaid"))->builder());
    EXPECT_EQ(unpaid->property("screen").toString(), QStringLiteral("SalesOrdersScreen"));
    EXPECT_EQ(unpaid->property("variant").toString(), QStringLiteral("unpaid"));
    try {
        OrvikPage::recordHandleScreen();
        ADD_FAILURE() << "a record tab handle built a screen";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "A record tab handle has no screen of its own; its route is served by a OrvikDetailRoute "
                     "matched on its path.");
    }
}

TEST(PageRegistry, LabelsTranslateForRegistryPagesOnly) {
    const OrvikPage& orders = *orvikPageById(QStringLiteral("sales-order-list-all"));
    EXPECT_EQ(orders.localizedLabel(englishCatalogue()), QStringLiteral("Sales orders"));
    EXPECT_EQ(orders.localizedLabel(swahiliCatalogue()), QStringLiteral("Maagizo ya mauzo"));
    EXPECT_EQ(orvikPageById(QStringLiteral("homepage"))->localizedLabel(swahiliCatalogue()), QStringLiteral("Mwanzo"));
    // A record handle keeps its label even when it reads like a page label.
    const OrvikPage handle{QStringLiteral("edit-order-42"), QStringLiteral("/app/sales/orders/42"),
                           QStringLiteral("Sales orders"), OrvikPage::recordHandleScreen};
    EXPECT_EQ(handle.localizedLabel(swahiliCatalogue()), QStringLiteral("Sales orders"));
}

TEST(PageRegistry, ModulesAndMenuTreeNameOnlyRegistryPages) {
    const QStringList moduleIds{"general",    "sales",    "purchasing", "inventory",
                                "restaurant", "expenses", "reports",    "options"};
    const QStringList titles{"Home", "Sell", "Buy", "Stock", "Kitchen", "Expenses", "Reports", "Settings"};
    ASSERT_EQ(orvikModules().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(orvikModules()[i].id, moduleIds[i]);
        EXPECT_EQ(orvikModules()[i].label, titles[i]);
        EXPECT_EQ(orvikModules()[i].signal, OrvikModuleSignal::none);
    }
    EXPECT_EQ(orvikModuleMenu(QStringLiteral("nowhere")), nullptr);
    EXPECT_TRUE(flattenMenu(nullptr).empty());
    const auto menu = orvikMenu();
    ASSERT_EQ(menu.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(menu[i].first, moduleIds[i]);
        const OrvikModuleMenuSpec* moduleMenu = orvikModuleMenu(moduleIds[i]);
        ASSERT_NE(moduleMenu, nullptr);
        const auto known = [&](const QString& id) { EXPECT_NE(orvikPageById(id), nullptr) << id.toStdString(); };
        for (const auto& group : moduleMenu->groups)
            for (const auto& entry : group.entries) {
                known(entry.pageId);
                if (entry.createPageId) known(*entry.createPageId);
            }
        if (moduleMenu->primaryPageId) known(*moduleMenu->primaryPageId);
        for (const auto& row : moduleMenu->attention)
            if (row.pageId) known(*row.pageId);
        QSet<QString> seen;
        for (const FlatMenuRow& row : menu[i].second) {
            EXPECT_FALSE(seen.contains(row.pageId)) << row.pageId.toStdString();
            seen.insert(row.pageId);
        }
    }
}

TEST(PageRegistry, FlatteningKeepsFirstEmissionAndSkipsSetupGuide) {
    const auto sales = flattenMenu(orvikModuleMenu(QStringLiteral("sales")));
    const QStringList labels = flatLabels(sales);
    ASSERT_GE(labels.size(), 8);
    EXPECT_EQ(labels.mid(0, 4), (QStringList{"Sales orders", "New sales order", "Quotes", "New quote"}));
    EXPECT_EQ(labels.count(QStringLiteral("New sale")), 0);
    EXPECT_EQ(labels.mid(labels.size() - 4),
              (QStringList{"To fulfil", "To invoice", "Awaiting payment", "New online orders"}));
    for (int i = int(sales.size()) - 4; i < int(sales.size()); ++i)
        EXPECT_EQ(sales[i].groupLabel, QStringLiteral("Needs attention"));
    EXPECT_EQ(sales[1].groupLabel, QStringLiteral("Orders"));
    EXPECT_EQ(sales[1].pageId, QStringLiteral("new-sales-order"));

    const auto general = flattenMenu(orvikModuleMenu(QStringLiteral("general")));
    ASSERT_EQ(general.size(), 1u);
    EXPECT_EQ(general[0].label, QStringLiteral("Dashboard"));
    EXPECT_EQ(general[0].pageId, QStringLiteral("homepage"));

    // The primary of stock opens a page not listed elsewhere: it lands under the first group.
    const auto inventory = flattenMenu(orvikModuleMenu(QStringLiteral("inventory")));
    const auto adjust = std::find_if(inventory.begin(), inventory.end(),
                                     [](const FlatMenuRow& row) { return row.pageId == "stock-adjustment"; });
    ASSERT_NE(adjust, inventory.end());
    EXPECT_EQ(adjust->label, QStringLiteral("Adjust stock"));
    EXPECT_EQ(adjust->groupLabel, QStringLiteral("Products"));
    // An entry keeps its label when it is also an attention target.
    const auto count = std::find_if(inventory.begin(), inventory.end(),
                                    [](const FlatMenuRow& row) { return row.pageId == "stock-count"; });
    ASSERT_NE(count, inventory.end());
    EXPECT_EQ(count->label, QStringLiteral("Count stock"));
    // A create label falls back to nothing new: requisitions' create has its own label.
    const QStringList buy = flatLabels(flattenMenu(orvikModuleMenu(QStringLiteral("purchasing"))));
    EXPECT_TRUE(buy.contains(QStringLiteral("New stock request")));
    EXPECT_TRUE(buy.contains(QStringLiteral("Below reorder")));
}

TEST(PageRegistry, OnlineOrdersShowUnderOneModuleByRestaurantMode) {
    struct Case {
        const char* module;
        const char* page;
        bool restaurant;
        bool shows;
    };
    const Case cases[] = {
        {"restaurant", "online-orders", true, true},      {"sales", "online-orders", true, false},
        {"sales", "online-orders", false, true},          {"restaurant", "online-orders", false, false},
        {"options", "online-orders", false, false},       {"sales", "customer-list", true, true},
        {"restaurant", "restaurant-tables", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menuShowsPage(QString::fromUtf8(c.module), QString::fromUtf8(c.page), c.restaurant), c.shows)
            << c.module << " " << c.page << " " << c.restaurant;
}
