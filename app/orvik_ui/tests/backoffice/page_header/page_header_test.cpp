#include "backoffice/page_header/page_header.hpp"
#include "menu/orvik_menu.hpp"
#include "chrome_actions/chrome_button.hpp"
#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/compact/state_tag.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/shell/chrome_bar.hpp"
#include "shell/page_chrome.hpp"
#include "orvik_ui/shell/page_header_claim.hpp"
#include "orvik_ui/shell/route_scope.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace orvik_ui::backoffice;
using namespace orvik_ui::shell;
using namespace orvik_ui::chrome_actions;
using orvik_ui::compact::CompactChip;

namespace {

void headerSettle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An app shell window: a chrome bar over a stack of routes, all inside one page chrome.
struct ShellWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    OrvikPageChrome* chrome;
    OrvikChromeBar* bar;
    QVBoxLayout* routes;

    explicit ShellWindow(int width = 1200, bool liftHeaders = true) {
        auto* column = new QWidget;
        auto* l = new QVBoxLayout(column);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        bar = new OrvikChromeBar({.title = "Orvik"});
        l->addWidget(bar);
        routes = new QVBoxLayout;
        l->addLayout(routes, 1);
        chrome = new OrvikPageChrome({.title = "Stock", .liftHeaders = liftHeaders}, column);
        auto* wl = new QVBoxLayout(window.get());
        wl->setContentsMargins(0, 0, 0, 0);
        wl->addWidget(chrome);
        showWidgetAt(window.get(), width, 500);
    }
    // A page route holding the given views from the top.
    OrvikRouteScope* push(std::vector<QWidget*> views, OrvikRouteKind kind = OrvikRouteKind::page) {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        for (QWidget* v : views) l->addWidget(v);
        l->addStretch(1);
        auto* route = new OrvikRouteScope(page, kind);
        for (int i = 0; i < routes->count(); ++i)
            if (auto* r = qobject_cast<OrvikRouteScope*>(routes->itemAt(i)->widget())) r->setCurrent(false);
        routes->addWidget(route);
        headerSettle();
        return route;
    }
    OrvikPageHeaderClaim* claim() const { return chrome->claim(); }
    QString chromeTitle() const {
        QWidget* t = window->findChild<QWidget*>("page.title");
        for (QWidget* c : bar->findChildren<QWidget*>("page.title")) t = c;
        return t && bar->isAncestorOf(t) ? t->accessibleName() : QString();
    }
};

TEST(PageHeaderTest, LiftsIntoTheChromeAndTakesNoSpace) {
    ShellWindow w;
    auto* header = new OrvikPageHeader({.title = "Customers", .subtitle = QString("312 people"), .onBack = [] {}});
    w.push({header});
    EXPECT_TRUE(header->isLifted());
    EXPECT_EQ(header->height(), 0);
    EXPECT_TRUE(header->findChild<QWidget*>("orvik.pageHeader.lifted")->isVisibleTo(header));
    EXPECT_EQ(w.claim()->publisher(), header);
    EXPECT_EQ(w.chromeTitle(), "Customers");
    EXPECT_TRUE(w.bar->findChild<QWidget*>("orvik.pageHeader.back")) << "the back button moves to the bar";

    auto* second = new OrvikPageHeader({.title = "Second"});
    w.routes->itemAt(0)->widget()->findChild<QWidget*>()->layout()->addWidget(second);
    headerSettle();
    EXPECT_FALSE(second->isLifted()) << "a second header on the same route draws itself";
    EXPECT_GT(second->height(), 0);
    EXPECT_EQ(w.chromeTitle(), "Customers");
}

TEST(PageHeaderTest, DetailPageTakesOverAndGivesBack) {
    ShellWindow w;
    auto* list = new OrvikPageHeader({.title = "Products"});
    OrvikRouteScope* listRoute = w.push({list});
    EXPECT_EQ(w.chromeTitle(), "Products");
    auto* detail = new OrvikPageHeader({.title = "Sugar 1 kg"});
    OrvikRouteScope* detailRoute = w.push({detail});
    EXPECT_FALSE(listRoute->isCurrent());
    EXPECT_TRUE(detail->isLifted());
    EXPECT_TRUE(list->isLifted()) << "a covered page keeps its place";
    EXPECT_EQ(w.claim()->reserved(), detail);
    EXPECT_EQ(w.chromeTitle(), "Sugar 1 kg");

    QSignalSpy spy(w.claim(), &OrvikPageHeaderClaim::changed);
    delete detailRoute;
    listRoute->setCurrent(true);
    headerSettle();
    EXPECT_EQ(w.claim()->reserved(), list);
    EXPECT_EQ(w.claim()->publisher(), list);
    EXPECT_EQ(w.chromeTitle(), "Products");
}

TEST(PageHeaderTest, DialogOverALiftedPageKeepsTheClaimWithoutRepublishing) {
    ShellWindow w;
    auto* header = new OrvikPageHeader({.title = "Products"});
    OrvikRouteScope* page = w.push({header});
    QSignalSpy spy(w.claim(), &OrvikPageHeaderClaim::changed);
    auto* dialogHeader = new OrvikPageHeader({.title = "Edit price"});
    w.push({dialogHeader}, OrvikRouteKind::popup);
    EXPECT_FALSE(page->isCurrent());
    EXPECT_FALSE(dialogHeader->isLifted()) << "a dialog's header stays in the dialog";
    EXPECT_TRUE(header->isLifted());
    EXPECT_EQ(w.claim()->publisher(), header);
    EXPECT_EQ(spy.count(), 0);
}

TEST(PageHeaderTest, HeadersThatNeverLift) {
    struct Case {
        const char* name;
        std::function<OrvikPageHeaderOptions()> options;
        bool onSurface = false;
        bool liftHeaders = true;
    };
    const Case cases[] = {
        {"leading tile", [] { return OrvikPageHeaderOptions{.title = "A", .leading = new QLabel("AB")}; }},
        {"meta view",
         [] { return OrvikPageHeaderOptions{.title = "A", .subtitle = QString("s"), .meta = new QLabel("m")}; }},
        {"two subtitle lines", [] { return OrvikPageHeaderOptions{.title = "A", .subtitleMaxLines = 2}; }},
        {"in page by choice", [] { return OrvikPageHeaderOptions{.title = "A", .chrome = OrvikHeaderChrome::inPage}; }},
        {"on a raised surface", [] { return OrvikPageHeaderOptions{.title = "A"}; }, true},
        {"cloud monitor shell", [] { return OrvikPageHeaderOptions{.title = "A"}; }, false, false},
    };
    for (const Case& c : cases) {
        ShellWindow w(1200, c.liftHeaders);
        auto* header = new OrvikPageHeader(c.options());
        w.push({c.onSurface ? static_cast<QWidget*>(new orvik_ui::foundation::OrvikOnSurface(true, header)) : header});
        EXPECT_FALSE(header->isLifted()) << c.name;
        EXPECT_GT(header->height(), 0) << c.name;
        EXPECT_EQ(w.claim()->publisher(), nullptr) << c.name;
    }
}

TEST(PageHeaderTest, UndescribableActionsStayWhileTheOthersLift) {
    ShellWindow w;
    int exports = 0;
    auto* custom = new QLabel("Custom");
    custom->setObjectName("custom.view");
    auto* plainMenu = new orvik_ui::menu::OrvikMenu({{.label = "Archive", .action = [] {}, .key = "m.archive"}},
                                                    new OrvikChromeButton({.key = "header.more", .label = "More"}));
    auto* header = new OrvikPageHeader({.title = "Invoices",
                                        .actions = {new CompactChip("Export", {.onTap = [&] { ++exports; }}), custom},
                                        .menu = plainMenu});
    w.push({header});
    ASSERT_TRUE(header->isLifted());
    EXPECT_GT(header->height(), 0) << "the custom view keeps a row in the page";
    QWidget* staying = header->findChild<QWidget*>("orvik.pageHeader.actions");
    ASSERT_TRUE(staying);
    EXPECT_TRUE(staying->isAncestorOf(custom));
    EXPECT_TRUE(custom->isVisibleTo(w.window.get()));
    EXPECT_GE(custom->mapTo(header, QPoint(custom->width(), 0)).x(), header->width() - 2) << "right-aligned";
    const auto lift = *w.claim()->lift();
    ASSERT_EQ(lift.actions.size(), 1u);
    EXPECT_EQ(lift.actions[0].label, "Export");
    ASSERT_EQ(lift.moreItems.size(), 1u);
    EXPECT_EQ(lift.moreKey, "header.more");
    QWidget* pill = w.bar->findChild<QWidget*>("chrome.Export");
    ASSERT_TRUE(pill);
    QTest::mouseClick(pill, Qt::LeftButton);
    EXPECT_EQ(exports, 1);

    ShellWindow w2;
    auto* searchable =
        new orvik_ui::menu::OrvikMenu({}, new OrvikChromeButton({.label = "Find"}), {.searchable = true});
    auto* h2 = new OrvikPageHeader({.title = "Stock", .menu = searchable});
    w2.push({h2});
    ASSERT_TRUE(h2->isLifted());
    EXPECT_TRUE(h2->findChild<QWidget*>("orvik.pageHeader.actions")->isAncestorOf(searchable));
    EXPECT_TRUE(w2.claim()->lift()->moreItems.empty());
}

TEST(PageHeaderTest, LiftsFromExactlySixHundredPixels) {
    for (const auto& [pad, lifts] : {std::pair{100, true}, std::pair{101, false}}) {
        ShellWindow w(700);
        auto* header = new OrvikPageHeader({.title = "Stock", .padding = QMargins(pad, 0, 0, 0)});
        w.push({header});
        EXPECT_EQ(header->isLifted(), lifts) << pad;
    }
    ShellWindow w(800);
    auto* header = new OrvikPageHeader({.title = "Stock", .onBack = [] {}});
    w.push({header});
    EXPECT_TRUE(header->isLifted());
    w.window->resize(590, 500);
    headerSettle();
    EXPECT_FALSE(header->isLifted()) << "crossing the compact breakpoint brings it back into the page";
    EXPECT_GT(header->height(), 0);
    headerSettle();
    EXPECT_EQ(w.claim()->publisher(), nullptr) << "released after the turn";
}

TEST(PageHeaderTest, BackButtonByKeyboardAndInsidePhoneRecord) {
    int backs = 0;
    OrvikPageHeader header({.title = "Sale 12", .onBack = [&] { ++backs; }});
    showWidgetAt(&header, 500);
    QWidget* back = header.findChild<QWidget*>("orvik.pageHeader.back");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isVisible());
    QWidget* target = back->focusPolicy() != Qt::NoFocus ? back : back->findChild<QWidget*>();
    for (QWidget* c : back->findChildren<QWidget*>())
        if (c->focusPolicy() != Qt::NoFocus) target = c;
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_EQ(backs, 1);

    auto* inner = new OrvikPageHeader({.title = "Sale 12", .onBack = [] {}});
    OrvikPhoneRecordScope scope(inner);
    showWidgetAt(&scope, 400);
    headerSettle();
    EXPECT_TRUE(OrvikPhoneRecordScope::has(inner));
    EXPECT_FALSE(inner->findChild<QWidget*>("orvik.pageHeader.back")->isVisible());
}

TEST(PageHeaderTest, PhoneActionsScrollInOneRowUnderTheHeading) {
    std::vector<QWidget*> actions;
    for (const char* label : {"Edit", "Receive", "Transfer", "Count", "Print labels", "Archive"})
        actions.push_back(new OrvikChromeButton({.label = label, .onPressed = [] {}}));
    OrvikPageHeader header({.title = "Sugar 1 kg", .actions = actions});
    showWidgetAt(&header, 390);
    headerSettle();
    QWidget* block = header.findChild<QWidget*>("orvik.pageHeader.actions");
    ASSERT_TRUE(block);
    EXPECT_GT(block->y(), header.findChild<QWidget*>("page.title")->geometry().bottom()) << "under the heading";
    for (QWidget* a : actions) EXPECT_EQ(a->y(), actions[0]->y()) << "one row";
    EXPECT_GT(actions.back()->geometry().right(), block->width()) << "the row scrolls sideways";
    header.resize(800, header.heightForWidth(800));
    headerSettle();
    EXPECT_LT(header.findChild<QWidget*>("orvik.pageHeader.actions")->y(), 20) << "wide: beside the heading";
}

TEST(DesignKitGallery, PageHeader) {
    for (const QString locale : {"en", "sw"}) {
        auto shots = shootFamily(
            "page-header",
            [] {
                auto* col = new QWidget;
                auto* l = new QVBoxLayout(col);
                l->setSpacing(16);
                l->addWidget(new OrvikPageHeader(
                    {.title = "Sugar 1 kg",
                     .subtitle = QString("12 in stock · Shelf B"),
                     .statusColor = QColor(Qt::darkGreen),
                     .tag = new orvik_ui::compact::StateTag("Low", {.tone = orvik_ui::compact::StateTone::pending}),
                     .onBack = [] {},
                     .actions = {new OrvikChromeButton({.label = "Edit", .onPressed = [] {}}),
                                 new OrvikChromeButton({.label = "Receive", .onPressed = [] {}, .primary = true})}}));
                l->addWidget(new OrvikPageHeader({.title = "Customers", .subtitle = QString("312 people")}));
                return col;
            },
            760, locale);
        expectDistinctShots(shots);
    }
}

}  // namespace
