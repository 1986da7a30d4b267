#include "chrome_actions/chrome_button.hpp"
#include "orvik_ui/components/sheets.hpp"
#include "menu/orvik_menu.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/compact/state_tag.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/shell/chrome_bar.hpp"
#include "shell/page_chrome.hpp"
#include "orvik_ui/shell/page_header_claim.hpp"
#include "window_frame/caption_area.hpp"
#include "window_frame/caption_registry.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <QGraphicsOpacityEffect>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace orvik_ui::shell;
using namespace orvik_ui::chrome_actions;
using orvik_ui::compact::CompactChip;
using orvik_ui::components::OrvikTouchRow;
using orvik_ui::kit::KitText;
using orvik_ui::menu::OrvikMenuItem;

namespace {

// A window holding a page chrome around a bar and an empty page.
struct ChromeWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    OrvikPageChrome* chrome = nullptr;
    OrvikChromeBar* bar = nullptr;

    explicit ChromeWindow(OrvikChromeBarOptions options, int width = 1200) {
        auto* column = new QWidget;
        auto* l = new QVBoxLayout(column);
        l->setContentsMargins(0, 0, 0, 0);
        bar = new OrvikChromeBar(std::move(options));
        l->addWidget(bar);
        l->addStretch(1);
        chrome = new OrvikPageChrome({.title = "Stock"}, column);
        auto* wl = new QVBoxLayout(window.get());
        wl->setContentsMargins(0, 0, 0, 0);
        wl->addWidget(chrome);
        showWidgetAt(window.get(), width, 300);
    }
    void resize(int width) {
        window->resize(width, 300);
        QApplication::processEvents();
    }
    template <class T = QWidget>
    T* find(const QString& key = QString()) const {
        return window->findChild<T*>(key);
    }
    // The shown view with the key (a pill and its round form share one).
    QWidget* visible(const QString& key) const {
        for (QWidget* c : window->findChildren<QWidget*>(key))
            if (c->isVisibleTo(window.get())) return c;
        return nullptr;
    }
    bool shown(const QString& key) const { return visible(key) != nullptr; }
    OrvikPageHeaderClaim* claim() const { return chrome->claim(); }
};

std::vector<QString> barLabels(const std::vector<OrvikMenuItem>& items) {
    std::vector<QString> out;
    for (const auto& i : items) out.push_back(i.label);
    return out;
}

void barClick(QWidget* w) {
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

TEST(ChromeBarTest, TitleSuffixShowsOnlyWithoutLiftedHeading) {
    ChromeWindow w({.title = "Stock — Orvik"});
    EXPECT_FALSE(w.bar->isPhoneLayout());
    EXPECT_EQ(w.bar->height(), 48);
    EXPECT_EQ(w.find("page.title"), nullptr) << "no lift: the bar's own title";
    ASSERT_TRUE(w.find<orvik_ui::window_frame::OrvikWindowCaptionArea>());
    int state = 0;
    w.claim()->publish(&state, {.title = QString("Invoice 7"), .subtitle = QString("Due today")});
    QWidget* title = w.find("page.title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->accessibleName(), "Invoice 7") << "a lifted title has no suffix";
    ASSERT_TRUE(w.find("page.subtitle"));
    EXPECT_TRUE(w.shown("page.subtitle"));

    w.claim()->publish(&state, {.subtitle = QString("Due today")});
    EXPECT_EQ(w.find("page.title")->accessibleName(), "Stock") << "with a subtitle the suffix goes";
    w.claim()->release(&state);
    QApplication::processEvents();
    EXPECT_EQ(w.find("page.title"), nullptr);
}

TEST(ChromeBarTest, SubtitleNeedsFortyPixels) {
    ChromeWindow w({.title = "Stock"}, 1200);
    int state = 0;
    w.claim()->publish(&state, {.title = QString("A long page title for the chrome"),
                                .subtitle = QString("Subtitle text"),
                                .statusColor = QColor(Qt::green)});
    EXPECT_TRUE(w.shown("page.subtitle"));
    w.resize(640);  // title area 640 - 84 - 16 - 34 - 10 = 496 minus the title
    QWidget* title = w.find("page.title");
    ASSERT_TRUE(title);
    const int room = title->parentWidget()->width() - title->width() - 4 - 23;
    EXPECT_EQ(w.shown("page.subtitle"), room >= 40);
    w.resize(610);
    w.claim()->publish(&state, {.title = QString("An even longer page title for the chrome bar row, longer still"),
                                .subtitle = QString("Subtitle text"),
                                .statusColor = QColor(Qt::green)});
    EXPECT_FALSE(w.shown("page.subtitle"));
}

TEST(ChromeBarTest, LiftedActionWinsOverRouteActionWithTheSameLabel) {
    int routeTaps = 0, liftTaps = 0;
    ChromeWindow w(
        {.title = "Stock", .actions = {new OrvikChromeButton({.label = "Export", .onPressed = [&] { ++routeTaps; }})}});
    ASSERT_TRUE(w.shown("chrome.Export"));
    int state = 0;
    w.claim()->publish(&state, {.actions = {{.label = "Export", .onPressed = [&] { ++liftTaps; }}}});
    EXPECT_EQ(w.window->findChildren<QWidget*>("chrome.Export").size(), 1) << "one pill";
    barClick(w.visible("chrome.Export"));
    EXPECT_EQ(liftTaps, 1);
    EXPECT_EQ(routeTaps, 0);
}

TEST(ChromeBarTest, NarrowingDropsPillsThenPrimaryThenSearch) {
    OrvikChromeBarOptions o{.title = "Products and services catalogue", .onSearch = [] {}};
    for (const char* label : {"Import", "Export", "Print", "Labels"})
        o.actions.push_back(new OrvikChromeButton({.label = label, .onPressed = [] {}}));
    o.actions.push_back(new OrvikChromeButton({.label = "New product", .onPressed = [] {}, .primary = true}));
    ChromeWindow w(std::move(o), 1600);
    auto visiblePills = [&] {
        int n = 0;
        for (const char* k : {"chrome.Import", "chrome.Export", "chrome.Print", "chrome.Labels"}) n += w.shown(k);
        return n;
    };
    EXPECT_EQ(visiblePills(), 4);
    EXPECT_FALSE(w.bar->fit().primaryRound);
    int lastPills = 4;
    bool sawPrimaryRoundWithSearchPill = false;
    for (int width = 1600; width >= 600; width -= 20) {
        w.resize(width);
        const auto& fit = w.bar->fit();
        EXPECT_LE(visiblePills(), lastPills) << width;
        lastPills = visiblePills();
        EXPECT_EQ(fit.shown, lastPills);
        if (fit.primaryRound) {
            EXPECT_EQ(fit.shown, 0) << "the primary turns round only after every pill left";
        }
        if (fit.searchRound) {
            EXPECT_TRUE(fit.primaryRound) << "search collapses last";
        }
        if (fit.primaryRound && !fit.searchRound) sawPrimaryRoundWithSearchPill = true;
        // Squeezed pills are listed in "More actions", in order.
        const auto more = barLabels(w.bar->moreEntries());
        const std::vector<QString> all{"Import", "Export", "Print", "Labels"};
        for (int i = fit.shown; i < 4; ++i) EXPECT_EQ(more[i - fit.shown], all[i]) << width;
    }
    EXPECT_TRUE(sawPrimaryRoundWithSearchPill);
    EXPECT_TRUE(w.bar->fit().searchRound);
    ASSERT_TRUE(w.shown("chrome.search"));
    EXPECT_EQ(w.visible("chrome.search")->width(), 34);
}

TEST(ChromeBarTest, MoreActionsEntriesPrefixesAndDuplicates) {
    std::vector<QString> ran;
    auto entries = [&](const QString& tag) {
        return std::vector<OrvikMenuItem>{
            {.label = "Print", .action = [&, tag] { ran.push_back(tag + " print"); }, .key = "share.print"},
            {.label = "Email", .action = [&, tag] { ran.push_back(tag + " email"); }, .key = "share.email"}};
    };
    ChromeWindow w({.title = "Invoices",
                    .moreItems = {{.label = "Settle", .action = [] {}}, {.label = "Help", .action = [] {}}},
                    .onToggleTheme = [&] { ran.push_back("theme"); },
                    .leadingInset = 400},
                   1200);
    int state = 0;
    OrvikChromeLift lift{.actions = {{.label = "Settle", .onPressed = [] {}},
                                     {.label = "Share", .items = entries("old")},
                                     {.label = "Archive", .onPressed = [] {}, .overflow = true}},
                         .moreItems = {{.label = "Duplicate", .action = [] {}, .key = "dup"}},
                         .moreKey = "invoice.more"};
    w.claim()->publish(&state, lift);
    EXPECT_FALSE(w.shown("chrome.Archive")) << "an overflow action never shows as a pill";
    EXPECT_EQ(barLabels(w.bar->moreEntries()), (std::vector<QString>{"Duplicate", "Archive", "Help", "Switch theme"}))
        << "Settle is a pill, so the bar's own Settle entry is not repeated";
    EXPECT_EQ(w.find("chrome.more")->findChild<QWidget*>()->property("orvikKey").toString(), "invoice.more");

    w.resize(600);
    ASSERT_EQ(w.bar->fit().shown, 0);
    const auto squeezed = w.bar->moreEntries();
    EXPECT_EQ(barLabels(squeezed), (std::vector<QString>{"Settle", "Share · Print", "Share · Email", "Duplicate",
                                                         "Archive", "Help", "Switch theme"}));
    // A look-identical republish with new handlers: the bar does not rebuild, taps run the newest.
    const int builds = w.bar->builds();
    lift.actions[1].items = entries("new");
    w.claim()->publish(&state, lift);
    EXPECT_EQ(w.bar->builds(), builds);
    squeezed[1].action();
    squeezed.back().action();
    EXPECT_EQ(ran, (std::vector<QString>{"new print", "theme"}));
}

TEST(ChromeBarTest, DisabledActionsAreDimmedAndInert) {
    int taps = 0;
    ChromeWindow w({.title = "Stock",
                    .actions = {new OrvikChromeButton({.label = "Count"}),
                                new OrvikChromeButton({.label = "Receive", .onPressed = [&] { ++taps; }})}});
    int state = 0;
    w.claim()->publish(
        &state,
        {.actions = {{.label = "Transfer", .items = std::vector<OrvikMenuItem>{{.label = "Out", .enabled = false}}}}});
    for (const char* key : {"chrome.Count", "chrome.Transfer"}) {
        QWidget* pill = w.visible(key);
        ASSERT_TRUE(pill) << key;
        EXPECT_FALSE(pill->isEnabled()) << key;
        auto* dim = qobject_cast<QGraphicsOpacityEffect*>(pill->graphicsEffect());
        ASSERT_TRUE(dim) << key;
        EXPECT_DOUBLE_EQ(dim->opacity(), 0.5);
        QTest::mouseClick(pill, Qt::LeftButton);
    }
    EXPECT_EQ(taps, 0);
    barClick(w.visible("chrome.Receive"));
    EXPECT_EQ(taps, 1);
}

TEST(ChromeBarTest, LiveTapRunsTheNewestHandlerAndKeyboardReachesIt) {
    std::vector<int> ran;
    ChromeWindow w({.title = "Stock"});
    int state = 0;
    w.claim()->publish(&state, {.actions = {{.label = "Save", .onPressed = [&] { ran.push_back(1); }}}});
    const int builds = w.bar->builds();
    w.claim()->publish(&state, {.actions = {{.label = "Save", .onPressed = [&] { ran.push_back(2); }}}});
    EXPECT_EQ(w.bar->builds(), builds) << "look-identical: no rebuild";
    QWidget* save = w.find("chrome.Save");
    ASSERT_TRUE(save);
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_EQ(ran, std::vector<int>{2});
    w.claim()->publish(&state, {.actions = {{.label = "Save", .icon = char32_t(0xE06C), .onPressed = [] {}}}});
    EXPECT_GT(w.bar->builds(), builds) << "a new icon repaints";
}

TEST(ChromeBarTest, PhoneTileOrBackAndTheSheet) {
    int posTaps = 0;
    OrvikChromeBarOptions o{.title = "Sales",
                            .subtitle = "Duka la Mama",
                            .actions = {new CompactChip("Chip action", {.onTap = [] {}}),
                                        new OrvikChromeButton({.label = "Refund", .onPressed = [] {}})},
                            .onSearch = [] {},
                            .onPos = [&] { ++posTaps; },
                            .monogram = "DM"};
    ChromeWindow w(o, 390);
    EXPECT_TRUE(w.bar->isPhoneLayout());
    EXPECT_EQ(w.bar->height(), 60);
    EXPECT_EQ(w.find("chrome.back"), nullptr);
    EXPECT_EQ(w.window->findChildren<QWidget*>("chrome.more").size(), 1) << "the tile only";
    EXPECT_EQ(barLabels(w.bar->sheetEntries()), (std::vector<QString>{"Refund", "Point of sale", "Switch theme"}))
        << "a chip route action is not shown on phones";
    barClick(w.find("chrome.more"));
    QApplication::processEvents();
    QWidget* sheet = w.find("sheet.actions");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<KitText*>("orvik.dialog.title")->text(), "Actions") << "the sheet's default title";
    std::vector<QString> rowLabels;
    for (auto* row : sheet->findChildren<OrvikTouchRow*>()) rowLabels.push_back(row->action().label);
    EXPECT_EQ(rowLabels, barLabels(w.bar->sheetEntries())) << "touch rows of the sheet entries, in order";
    EXPECT_EQ(w.find("menu.popover"), nullptr) << "phones get a sheet, not a pop-up";
    barClick(sheet->findChild<QWidget*>("chrome.pos"));
    EXPECT_EQ(posTaps, 1);
    EXPECT_EQ(w.find("chrome.subtitle")->accessibleName(), "Duka la Mama");

    o.onBack = [] {};
    o.actions.clear();
    ChromeWindow withBack(o, 390);
    EXPECT_TRUE(withBack.find("chrome.back"));
    ASSERT_TRUE(withBack.find("chrome.more"));
    barClick(withBack.find("chrome.more"));
    QApplication::processEvents();
    ASSERT_TRUE(withBack.find("sheet.actions")) << "the trailing more button opens the same sheet";
    EXPECT_EQ(withBack.find("sheet.actions")->findChildren<OrvikTouchRow*>().size(),
              withBack.bar->sheetEntries().size());
    int state = 0;
    withBack.claim()->publish(&state, {.subtitle = QString("Paid"), .statusColor = QColor(Qt::green)});
    EXPECT_EQ(withBack.find("chrome.subtitle")->accessibleName(), "Paid");
    withBack.claim()->publish(&state, {.subtitle = QString("Paid")});
    EXPECT_EQ(withBack.find("chrome.subtitle")->accessibleName(), "Duka la Mama · Paid");
}

TEST(ChromeBarTest, PhonePrimaryWithEntriesOpensItsOwnList) {
    int runs = 0;
    ChromeWindow w({.title = "Orders"}, 390);
    int state = 0;
    w.claim()->publish(&state, {.actions = {{.label = "New",
                                             .primary = true,
                                             .items = std::vector<OrvikMenuItem>{
                                                 {.label = "Order", .action = [&] { ++runs; }, .key = "new.order"}}}}});
    QWidget* primary = w.find("chrome.primary");
    ASSERT_TRUE(primary);
    EXPECT_EQ(w.find("menu.popover"), nullptr);
    barClick(primary);
    QApplication::processEvents();
    QWidget* sheet = w.find("sheet.actions");
    ASSERT_TRUE(sheet) << "the entries open in the actions sheet";
    EXPECT_EQ(sheet->findChild<KitText*>("orvik.dialog.title")->text(), "New") << "titled with the action's label";
    EXPECT_EQ(sheet->findChildren<OrvikTouchRow*>().size(), 1u) << "its own entries only, without a prefix";
    EXPECT_EQ(sheet->findChild<OrvikTouchRow*>("new.order")->action().label, "Order");
    barClick(sheet->findChild<QWidget*>("new.order"));
    EXPECT_EQ(runs, 1);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.find("sheet.actions"), nullptr) << "choosing closes the sheet";
    w.resize(800);
    EXPECT_FALSE(w.bar->isPhoneLayout()) << "crossing 600 switches to the wide row";
}

TEST(DesignKitGallery, ChromeBar) {
    for (const QString locale : {"en", "sw"}) {
        for (int width : {1100, 420}) {
            auto shots = shootFamily(
                QStringLiteral("chrome-bar-%1").arg(width > 600 ? "wide" : "phone"),
                [&] {
                    auto* holder = new QWidget;
                    auto* l = new QVBoxLayout(holder);
                    l->setContentsMargins(0, 0, 0, 0);
                    auto* bar = new OrvikChromeBar(
                        {.title = "Products — Orvik",
                         .subtitle = "Duka la Mama",
                         .actions =
                             {new OrvikChromeButton({.label = "Import", .icon = char32_t(0xE06C), .onPressed = [] {}}),
                              new OrvikChromeButton({.label = "New product", .onPressed = [] {}, .primary = true})},
                         .onSearch = [] {},
                         .onPos = [] {},
                         .monogram = "DM"});
                    l->addWidget(bar);
                    auto* chrome = new OrvikPageChrome({.title = "Products"}, holder);
                    static int state = 0;
                    chrome->claim()->publish(&state, {.title = QString("Sugar 1 kg"),
                                                      .subtitle = QString("12 in stock"),
                                                      .statusColor = QColor(Qt::darkGreen),
                                                      .tag = new orvik_ui::compact::StateTag("Low", {.tone = {}}),
                                                      .onBack = [] {},
                                                      .actions = {{.label = "Edit", .onPressed = [] {}}}});
                    chrome->setFixedHeight(width > 600 ? 48 : 60);
                    return chrome;
                },
                width, locale);
            expectDistinctShots(shots);
        }
    }
}

}  // namespace

namespace {

TEST(ChromeBarTest, TabKeyReachesEveryControl) {
    std::vector<QString> opened;
    ChromeWindow w({.title = "Products",
                    .actions = {new OrvikChromeButton({.label = "Import", .onPressed = [] {}}),
                                new OrvikChromeButton({.label = "New", .onPressed = [] {}, .primary = true})},
                    .onSearch = [&] { opened.push_back("search"); },
                    .onPos = [] {}},
                   1400);
    QWidget* first = w.visible("chrome.Import");
    ASSERT_TRUE(first);
    QApplication::setActiveWindow(w.window.get());
    first->setFocus();
    QSet<QString> reached;
    for (int i = 0; i < 12; ++i) {
        QWidget* f = w.window->focusWidget();
        if (!f) break;
        reached.insert(f->objectName().isEmpty() && f->parentWidget() ? f->parentWidget()->objectName()
                                                                      : f->objectName());
        QTest::keyClick(f, Qt::Key_Tab);
    }
    for (const char* key : {"chrome.Import", "chrome.New", "chrome.search", "chrome.pos", "chrome.more"})
        EXPECT_TRUE(reached.contains(key)) << key;
    QWidget* search = w.visible("chrome.search");
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Space);
    EXPECT_EQ(opened, std::vector<QString>{"search"});
    QWidget* more = w.find<orvik_ui::menu::OrvikMenu>("chrome.more")->trigger();
    more->setFocus();
    QTest::keyClick(more, Qt::Key_Return);
    EXPECT_TRUE(w.find<orvik_ui::menu::OrvikMenu>("chrome.more")->isOpen());
}

}  // namespace
