#include "orvik_ui/app_menu/app_menu.hpp"
#include "app_menu/menu_panel.hpp"
#include "app_menu/rail.hpp"
#include "app_menu/sidebar_body.hpp"
#include "menu/orvik_menu.hpp"
#include "compact/line_text.hpp"
#include "orvik_ui/compact/cta_pill.hpp"
#include "orvik_ui/motion/pressable.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "window_frame/drag_area.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace orvik_ui::app_menu;
using orvik_ui::foundation::compact;

namespace {

void menuSettle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void menuClick(QWidget* w) {
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    menuSettle();
}

std::vector<OrvikModule> menuModules() {
    return {{.id = "home", .label = "Home", .icon = 0xE0F5},
            {.id = "sell", .label = "Sell", .icon = 0xE3E4, .signal = OrvikModuleSignal::waiting},
            {.id = "stock", .label = "Stock", .icon = 0xE0D7, .signal = OrvikModuleSignal::wrong}};
}

// A page that counts presses and keys reaching it.
class CountingPage : public QWidget {
  public:
    CountingPage() { setFocusPolicy(Qt::StrongFocus); }
    int presses = 0, keys = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

struct MenuWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    OrvikAppMenu* menu;
    CountingPage* page;
    std::vector<bool> pinReports;
    std::vector<QString> opened;
    OrvikAppMenuOptions options;

    explicit MenuWindow(bool pinned = false) {
        options = {.modules = menuModules(),
                   .contentFor = [this](const QString& id) { return content(id); },
                   .activeModule = QString("sell"),
                   .workspace = {.monogram = "DM", .name = "Duka la Mama", .subtitle = "Arusha", .business = true},
                   .account = OrvikMenuIdentity{.monogram = "AK", .name = "Amina", .subtitle = "Owner"},
                   .pinned = pinned,
                   .onPinnedChanged = [this](bool v) { pinReports.push_back(v); },
                   .topInset = 28};
        auto* inner = new QWidget;
        auto* l = new QHBoxLayout(inner);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        menu = new OrvikAppMenu(options);
        page = new CountingPage;
        l->addWidget(menu);
        l->addWidget(page, 1);
        auto* outer = new QHBoxLayout(window.get());
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(new orvik_ui::foundation::OrvikMotionScope(true, inner));
        showWidgetAt(window.get(), 1200, 700);
    }
    OrvikMenuContent content(const QString& id) {
        return {
            .sections = {{.title = "Pages",
                          .actions = {{.label = id + " list", .icon = 0xE0C0, .id = id + ".list", .onTap = [this, id] {
                                           opened.push_back(id + ".list");
                                       }}}}}};
    }
    QWidget* find(const QString& key) const { return window->findChild<QWidget*>(key); }
};

TEST(AppMenuRailTest, SelectionCurrentMarkAndSignalDots) {
    OrvikSidebarBody body({.modules = menuModules(), .openModule = QString("stock"), .activeModule = QString("sell")});
    showWidgetAt(&body, 68, 500);
    auto* home = body.railButton("home");
    auto* sell = body.railButton("sell");
    auto* stock = body.railButton("stock");
    EXPECT_TRUE(stock->isSelected());
    EXPECT_TRUE(sell->isCurrent()) << "the page's module keeps a quieter mark while another panel shows";
    EXPECT_FALSE(home->isSelected() || home->isCurrent());
    EXPECT_EQ(home->dot(), nullptr) << "no signal, no dot";
    EXPECT_EQ(stock->dotColor(), compact(stock).bad) << "a wrong dot stays alarm-toned when selected";
    EXPECT_EQ(sell->dotColor(), compact(sell).ink);
    ASSERT_TRUE(body.findChild<QWidget*>("rail.stock.dot"));

    body.setSelection(QString("sell"), QString("sell"));
    EXPECT_TRUE(sell->isSelected());
    EXPECT_FALSE(sell->isCurrent());
    EXPECT_FALSE(stock->isCurrent());
    EXPECT_EQ(sell->dotColor(), OrvikMenuFill::of(sell).ink) << "a waiting dot on a selected pill";
    body.setSelection(std::nullopt, QString("home"));
    EXPECT_TRUE(home->isSelected());
    EXPECT_EQ(body.findChild<orvik_ui::window_frame::OrvikWindowDragArea*>(), nullptr) << "no top inset, no strip";
    EXPECT_EQ(body.findChild<QWidget*>("rail.account"), nullptr);
}

TEST(AppMenuRailTest, IdentityButtonsAndScrollingRail) {
    std::vector<OrvikModule> many;
    for (int i = 0; i < 20; ++i)
        many.push_back({.id = QString("m%1").arg(i), .label = QString("M%1").arg(i), .icon = 0xE0F5});
    OrvikSidebarBody body({.modules = many,
                           .workspace = {.monogram = "DM",
                                         .name = "Duka",
                                         .items = {{.label = "Switch", .action = [] {}}},
                                         .business = true},
                           .account = OrvikMenuIdentity{.monogram = "AK", .name = "Amina"},
                           .wide = true,
                           .railToggle = true,
                           .topInset = 28});
    showWidgetAt(&body, 100, 600);
    auto* scroll = qobject_cast<QScrollArea*>(body.railScroll());
    ASSERT_TRUE(scroll);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the rail scrolls";
    QWidget* toggle = body.findChild<QWidget*>("rail.toggle");
    ASSERT_TRUE(toggle);
    EXPECT_LE(toggle->mapTo(&body, QPoint(0, toggle->height())).y(), 600) << "the toggle stays in place";
    EXPECT_TRUE(body.findChild<orvik_ui::window_frame::OrvikWindowDragArea*>());
    auto* account = body.findChild<QWidget*>("rail.account");
    ASSERT_TRUE(account);
    auto* accountButton = qobject_cast<OrvikIdentityButton*>(account);
    ASSERT_TRUE(accountButton) << "an identity without entries is a plain label";
    EXPECT_FALSE(accountButton->isButton());
    EXPECT_FALSE(accountButton->linesShown()) << "narrower than 120: the tile alone";
    body.resize(372, 600);
    menuSettle();
    EXPECT_TRUE(accountButton->linesShown());
    EXPECT_EQ(accountButton->accessibleName(), "Amina");
    auto* workspace = qobject_cast<orvik_ui::menu::OrvikMenu*>(body.findChild<QWidget*>("rail.workspace"));
    ASSERT_TRUE(workspace) << "an identity with entries opens them";
    menuClick(workspace->trigger());
    EXPECT_TRUE(workspace->isOpen());
}

TEST(AppMenuTest, FloatingPanelOpensSwitchesAndCloses) {
    MenuWindow w;
    EXPECT_EQ(w.menu->width(), 68);
    menuClick(w.find("rail.stock"));
    ASSERT_TRUE(w.menu->floating());
    EXPECT_TRUE(w.find("menu.panel.stock"));
    EXPECT_EQ(w.menu->floatingPanel()->width(), 324);
    EXPECT_EQ(w.menu->floatingPanel()->x(), 72);
    EXPECT_EQ(w.menu->floatingPanel()->y(), 28 + 8);
    menuClick(w.find("rail.home"));
    EXPECT_TRUE(w.menu->floating()) << "another module switches the panel";
    EXPECT_TRUE(w.find("menu.panel.home"));
    menuClick(w.find("rail.home"));
    EXPECT_FALSE(w.menu->floating()) << "the open module's button closes it";

    menuClick(w.find("rail.toggle"));
    ASSERT_TRUE(w.menu->floating());
    EXPECT_EQ(w.menu->openId(), "sell") << "the toggle opens the current page's module";
    menuClick(w.find("menu.entry.sell.list"));
    EXPECT_FALSE(w.menu->floating());
    EXPECT_EQ(w.opened, std::vector<QString>{"sell.list"});
}

TEST(AppMenuTest, EscapeAndOutsideTaps) {
    MenuWindow w;
    w.page->setFocus();
    QTest::keyClick(w.page, Qt::Key_Escape);
    EXPECT_EQ(w.page->keys, 1) << "no floating panel: Escape passes on";
    menuClick(w.find("rail.stock"));
    ASSERT_TRUE(w.menu->floating());
    w.page->setFocus();
    QTest::keyClick(w.page, Qt::Key_Escape);
    EXPECT_FALSE(w.menu->floating());
    EXPECT_EQ(w.page->keys, 1) << "the Escape that closed the panel is consumed";

    menuClick(w.find("rail.stock"));
    QTest::mouseClick(w.page, Qt::LeftButton, {}, QPoint(900, 400));
    menuSettle();
    EXPECT_FALSE(w.menu->floating());
    EXPECT_EQ(w.page->presses, 0) << "the tap that closed the panel does not press the page";
    QTest::mouseClick(w.page, Qt::LeftButton, {}, QPoint(900, 400));
    EXPECT_EQ(w.page->presses, 1);
}

TEST(AppMenuTest, PinningAndUnpinning) {
    MenuWindow w;
    menuClick(w.find("rail.stock"));
    menuClick(w.find("menu.pin"));
    EXPECT_FALSE(w.menu->floating());
    EXPECT_TRUE(w.menu->pinned());
    EXPECT_EQ(w.menu->width(), 372);
    EXPECT_EQ(w.menu->openId(), "sell") << "the pinned panel opens on the page's module";
    EXPECT_EQ(w.pinReports, std::vector<bool>{true});
    EXPECT_EQ(w.find("menu.close"), nullptr) << "no close button when pinned";

    menuClick(w.find("rail.stock"));
    EXPECT_EQ(w.menu->openId(), "stock") << "a pinned menu switches its panel";
    EXPECT_FALSE(w.menu->floating());
    menuClick(w.find("rail.toggle"));
    EXPECT_FALSE(w.menu->pinned());
    EXPECT_FALSE(w.menu->floating());
    EXPECT_EQ(w.menu->width(), 68);
    EXPECT_EQ(w.pinReports, (std::vector<bool>{true, false}));

    auto o = w.options;
    o.pinned = true;
    w.menu->setOptions(o);
    menuSettle();
    EXPECT_TRUE(w.menu->pinned());
    EXPECT_EQ(w.menu->width(), 372);
    EXPECT_EQ(w.pinReports.size(), 2u) << "the owner's value is not reported back";
    menuClick(w.find("menu.pin"));
    EXPECT_FALSE(w.menu->pinned());
    EXPECT_EQ(w.pinReports, (std::vector<bool>{true, false, false}));
}

TEST(AppMenuTest, LockedMenuAndRemovedModules) {
    MenuWindow w;
    menuClick(w.find("rail.stock"));
    ASSERT_TRUE(w.menu->floating());
    auto o = w.options;
    o.locked = true;
    w.menu->setOptions(o);
    EXPECT_TRUE(w.menu->floating()) << "closes after the turn";
    menuSettle();
    EXPECT_FALSE(w.menu->floating());
    EXPECT_EQ(w.menu->openId(), "sell");
    menuClick(w.find("rail.home"));
    EXPECT_FALSE(w.menu->floating()) << "module buttons do nothing while locked";

    o.locked = false;
    o.modules.erase(o.modules.begin() + 1);  // no "sell" any more
    o.activeModule.reset();
    w.menu->setOptions(o);
    EXPECT_EQ(w.menu->openId(), "home") << "the first module when there is no active one";

    MenuWindow pinnedWindow(true);
    auto p = pinnedWindow.options;
    p.locked = true;
    pinnedWindow.menu->setOptions(p);
    menuClick(pinnedWindow.find("rail.toggle"));
    EXPECT_FALSE(pinnedWindow.menu->pinned()) << "the toggle still unpins while locked";
}

TEST(AppMenuTest, DrawerWidthsEntriesAndEmptyList) {
    EXPECT_EQ(orvikMenuDrawerWidth(300), 260);
    EXPECT_EQ(orvikMenuDrawerWidth(800), 350);
    QWidget window;
    showWidgetAt(&window, 390, 700);
    bool closed = false;
    EXPECT_EQ(showOrvikMenuDrawer(&window, {}, [&] { closed = true; }), nullptr);
    EXPECT_TRUE(closed) << "no modules: complete at once";

    closed = false;
    std::vector<QString> opened;
    QWidget* route = showOrvikMenuDrawer(
        &window,
        {.modules = menuModules(),
         .contentFor =
             [&](const QString& id) {
                 return OrvikMenuContent{
                     .sections = {{.title = "Pages",
                                   .actions = {{.label = "List", .icon = 0xE0C0, .id = id + ".list", .onTap = [&, id] {
                                                    opened.push_back(id);
                                                }}}}}};
             },
         .activeModule = QString("stock"),
         .workspace = {.monogram = "DM", .name = "Duka"}},
        [&] { closed = true; });
    ASSERT_TRUE(route);
    menuSettle();
    QWidget* drawer = window.findChild<QWidget*>("menu.drawer");
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->width(), 350);
    EXPECT_EQ(window.findChild<QWidget*>("menu.pin"), nullptr) << "no pin in a drawer";
    menuClick(window.findChild<QWidget*>("rail.home"));
    EXPECT_TRUE(window.findChild<QWidget*>("menu.entry.home.list")) << "a module switches the drawer's panel";
    EXPECT_FALSE(closed);
    menuClick(window.findChild<QWidget*>("menu.entry.home.list"));
    menuSettle();
    EXPECT_EQ(opened, std::vector<QString>{"home"});
    EXPECT_TRUE(closed);
    EXPECT_EQ(window.findChild<QWidget*>("menu.drawer"), nullptr);
}

OrvikMenuPanel* menuPanelOf(OrvikMenuPanelOptions o, int height = 700) {
    auto* p = new OrvikMenuPanel(std::move(o));
    showWidgetAt(p, 324, height);
    return p;
}

QString menuLineText(QWidget* w) {
    auto* t = qobject_cast<orvik_ui::compact::OrvikLineText*>(w);
    return t ? t->text() : QString();
}

TEST(MenuPanelTest, AttentionLinesAndTones) {
    std::vector<QString> ran;
    OrvikMenuAttention attention{.rows = {{.key = "late", .label = "Late bills", .count = 0, .urgent = true},
                                          {.key = "open", .label = "Open tabs"}},
                                 .hint = "Tap to open",
                                 .emptyLabel = "All clear"};
    std::unique_ptr<OrvikMenuPanel> quiet(
        menuPanelOf({.module = menuModules()[0], .content = {.attention = attention}}));
    EXPECT_EQ(menuLineText(quiet->findChild<QWidget*>("menu.attention.line")), "All clear");
    auto* late = quiet->findChild<QWidget*>("menu.attention.late");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->accessibleName(), "Late bills, 0");
    EXPECT_EQ(quiet->findChild<QWidget*>("menu.attention.open")->accessibleName(), "Open tabs");

    attention.rows[0].count = 1;
    attention.rows[0].onTap = [&] { ran.push_back("late"); };
    std::unique_ptr<OrvikMenuPanel> busy(menuPanelOf({.module = menuModules()[0],
                                                      .content = {.attention = attention},
                                                      .mode = OrvikMenuPanelMode::floating,
                                                      .onDone = [&] { ran.push_back("done"); }}));
    EXPECT_EQ(menuLineText(busy->findChild<QWidget*>("menu.attention.line")), "Tap to open");
    menuClick(busy->findChild<QWidget*>("menu.attention.late"));
    EXPECT_EQ(ran, (std::vector<QString>{"done", "late"}));

    attention.rows.clear();
    std::unique_ptr<OrvikMenuPanel> none(
        menuPanelOf({.module = menuModules()[0], .content = {.attention = attention}}));
    EXPECT_EQ(none->findChild<QWidget*>("menu.attention.line"), nullptr);
}

TEST(MenuPanelTest, EntriesSectionsAndButtons) {
    std::vector<QString> ran;
    OrvikMenuContent content{
        .primary = OrvikMenuPrimary{.label = "New sale", .onTap = [&] { ran.push_back("primary"); }, .creates = true},
        .sections = {
            {.title = "Empty"},
            {.title = "Pages",
             .actions = {{.label = "Products",
                          .icon = 0xE0C0,
                          .id = QString("products"),
                          .onTap = [&] { ran.push_back("products"); },
                          .onCreate = [&] { ran.push_back("create"); }},
                         {.label = "Archive",
                          .icon = 0xE0C0,
                          .onTap = [&] { ran.push_back("archive"); },
                          .onCreate = [&] { ran.push_back("create archive"); },
                          .enabled = false}}},
        }};
    std::unique_ptr<OrvikMenuPanel> panel(menuPanelOf({.module = menuModules()[2],
                                                       .content = content,
                                                       .activeEntry = QString("products"),
                                                       .mode = OrvikMenuPanelMode::drawer,
                                                       .onDone = [&] { ran.push_back("done"); },
                                                       .onClose = [] {}}));
    EXPECT_EQ(panel->findChild<QWidget*>("menu.pin"), nullptr);
    EXPECT_TRUE(panel->findChild<QWidget*>("menu.close"));
    EXPECT_TRUE(panel->findChild<QWidget*>("menu.list.stock"));
    EXPECT_TRUE(panel->findChild<QWidget*>("menu.entry.products")->property("orvikSelected").toBool());
    QWidget* archive = panel->findChild<QWidget*>("menu.entry.Archive");
    ASSERT_TRUE(archive) << "an entry without id is keyed by its label";
    menuClick(archive);
    EXPECT_TRUE(ran.empty()) << "a disabled entry ignores taps";
    menuClick(panel->findChild<QWidget*>("menu.create.Archive"));
    EXPECT_EQ(ran, (std::vector<QString>{"done", "create archive"})) << "its create button still reacts";
    ran.clear();
    EXPECT_EQ(panel->findChild<QWidget*>("menu.create.products")->accessibleName(), "New in Products");
    auto* primary = qobject_cast<orvik_ui::compact::CtaPill*>(panel->findChild<QWidget*>("menu.primary"));
    ASSERT_TRUE(primary);
    QWidget* pressable = primary->pressable();
    pressable->setFocus();
    QTest::keyClick(pressable, Qt::Key_Return);
    menuClick(panel->findChild<QWidget*>("menu.entry.products"));
    EXPECT_EQ(ran, (std::vector<QString>{"done", "primary", "done", "products"}));
    // Captions: a section without actions shows nothing.
    bool emptyCaption = false;
    for (auto* t : panel->findChildren<orvik_ui::compact::OrvikLineText*>()) emptyCaption |= t->text() == "EMPTY";
    EXPECT_FALSE(emptyCaption);
}

TEST(MenuPanelTest, FoldedSectionTogglesAndOwnerChanges) {
    auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    std::vector<bool> reports;
    std::vector<OrvikMenuAction> seven;
    for (int i = 0; i < 7; ++i) seven.push_back({.label = QString("Report %1").arg(i), .icon = 0xE0C0});
    OrvikMenuSection section{.title = "Reports",
                             .actions = seven,
                             .id = QString("reports"),
                             .folded = true,
                             .onExpandedChanged = [&](bool v) { reports.push_back(v); }};
    std::unique_ptr<OrvikMenuPanel> panel(
        menuPanelOf({.module = menuModules()[0], .content = {.sections = {section}}}));
    QWidget* toggle = panel->findChild<QWidget*>("menu-section.reports.toggle");
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->accessibleName(), "Show 7 more");
    EXPECT_FALSE(panel->findChild<QWidget*>("menu.entry.Report 0")->isVisibleTo(panel.get()));
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Return);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(toggle->accessibleName(), "Show less");
    EXPECT_TRUE(panel->findChild<QWidget*>("menu.entry.Report 0")->isVisibleTo(panel.get()));

    // New content with the owner's value unchanged keeps the user's choice.
    panel->setContent({.sections = {section}}, std::nullopt);
    EXPECT_EQ(panel->findChild<QWidget*>("menu-section.reports.toggle")->accessibleName(), "Show less");
    section.expanded = true;
    panel->setContent({.sections = {section}}, std::nullopt);
    section.expanded = false;
    panel->setContent({.sections = {section}}, std::nullopt);
    EXPECT_EQ(panel->findChild<QWidget*>("menu-section.reports.toggle")->accessibleName(), "Show 7 more")
        << "the owner's change applies";

    host.setLocaleCode("sw");
    std::unique_ptr<OrvikMenuPanel> sw(menuPanelOf({.module = menuModules()[0], .content = {.sections = {section}}}));
    EXPECT_EQ(sw->findChild<QWidget*>("menu-section.reports.toggle")->accessibleName(), "Onyesha 7 zaidi");
    host.setLocaleCode("en");
}

TEST(DesignKitGallery, AppMenu) {
    for (const QString locale : {"en", "sw"}) {
        auto shots = shootFamily(
            "app-menu",
            [] {
                auto* holder = new QWidget;
                holder->setFixedHeight(560);
                auto* l = new QHBoxLayout(holder);
                l->setContentsMargins(0, 0, 0, 0);
                l->addWidget(new OrvikAppMenu(
                    {.modules = menuModules(),
                     .contentFor =
                         [](const QString&) {
                             return OrvikMenuContent{
                                 .primary = OrvikMenuPrimary{.label = "New sale", .onTap = [] {}, .creates = true},
                                 .attention =
                                     OrvikMenuAttention{
                                         .rows = {{.key = "late", .label = "Late bills", .count = 3, .urgent = true},
                                                  {.key = "tabs", .label = "Open tabs", .count = 0}},
                                         .hint = "Tap to open",
                                         .emptyLabel = "All clear"},
                                 .sections = {{.title = "Pages",
                                               .actions = {{.label = "Products",
                                                            .icon = 0xE0C0,
                                                            .id = QString("p"),
                                                            .detail = QString("214 items"),
                                                            .onTap = [] {},
                                                            .onCreate = [] {}},
                                                           {.label = "Suppliers",
                                                            .icon = 0xE0C0,
                                                            .onTap = [] {},
                                                            .badge = QString("2/5")}}},
                                              {.title = "More",
                                               .actions = {{.label = "Reports", .icon = 0xE0C0}},
                                               .quiet = true,
                                               .id = QString("more"),
                                               .folded = true}}};
                         },
                     .activeModule = QString("sell"),
                     .activeEntry = QString("p"),
                     .workspace = {.monogram = "DM", .name = "Duka la Mama", .subtitle = "Arusha", .business = true},
                     .account = OrvikMenuIdentity{.monogram = "AK", .name = "Amina", .subtitle = "Owner"},
                     .pinned = true}));
                l->addStretch(1);
                return holder;
            },
            520, locale);
        expectDistinctShots(shots);
    }
}

}  // namespace

namespace {

TEST(AppMenuTest, FloatingPanelAnimatesInAndDrawerClosesOnTheBarrier) {
    auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    const bool reduced = host.reducedMotion();
    host.setReducedMotion(false);
    {
        QWidget window;
        auto* l = new QHBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        auto* menu = new OrvikAppMenu({.modules = menuModules(), .workspace = {.monogram = "DM", .name = "Duka"}});
        l->addWidget(menu);
        l->addStretch(1);
        showWidgetAt(&window, 1000, 600);
        menuClick(window.findChild<QWidget*>("rail.home"));
        QWidget* panel = menu->floatingPanel();
        ASSERT_TRUE(panel);
        EXPECT_LT(panel->x(), 72) << "it starts a little to the left";
        QTest::qWait(220);
        EXPECT_EQ(panel->x(), 72) << "and settles beside the rail within 140 ms";
    }
    host.setReducedMotion(true);
    QWidget window;
    showWidgetAt(&window, 300, 600);
    bool closed = false;
    QWidget* route = showOrvikMenuDrawer(&window, {.modules = menuModules(), .workspace = {.monogram = "DM"}},
                                         [&] { closed = true; });
    ASSERT_TRUE(route);
    menuSettle();
    EXPECT_EQ(window.findChild<QWidget*>("menu.drawer")->width(), 260);
    QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(290, 300));
    menuSettle();
    EXPECT_TRUE(closed) << "a tap on the barrier closes the drawer";
    host.setReducedMotion(reduced);
}

}  // namespace
