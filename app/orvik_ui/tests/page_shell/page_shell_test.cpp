#include "backoffice/page_header/page_header.hpp"
#include "backoffice/phone_record/phone_record_bar.hpp"
#include "backoffice/workbench/workbench.hpp"
#include "chrome_actions/chrome_button.hpp"
#include "orvik_ui/page_shell/page_shell.hpp"
#include "orvik_ui/page_shell/shell_header.hpp"
#include "shell/page_chrome.hpp"
#include "orvik_ui/shell/page_header_claim.hpp"
#include "orvik_ui/shell/route_scope.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

using namespace orvik_ui::page_shell;
using namespace orvik_ui::backoffice;
using namespace orvik_ui::shell;
using orvik_ui::chrome_actions::OrvikChromeButton;

namespace {

void pageShellSettle() {
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A window holding a page chrome around one page route.
struct ChromedPage {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    OrvikPageChrome* chrome;
    QVBoxLayout* page;
    explicit ChromedPage(int width, std::function<void()> onBack = {}) {
        auto* body = new QWidget;
        page = new QVBoxLayout(body);
        page->setContentsMargins(0, 0, 0, 0);
        chrome = new OrvikPageChrome({.title = "Stock", .onBack = std::move(onBack)}, new OrvikRouteScope(body));
        auto* l = new QVBoxLayout(window.get());
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(chrome);
        showWidgetAt(window.get(), width, 700);
    }
    void add(QWidget* w) {
        page->addWidget(w);
        pageShellSettle();
    }
};

TEST(ShellHeaderTest, LiftsEverythingItCanAtEveryWidth) {
    for (int width : {1000, 400}) {
        ChromedPage p(width);
        auto* header =
            new OrvikShellHeader({.subtitle = "312 items",
                                  .title = QString("Products"),
                                  .actions = {new OrvikChromeButton({.label = "Export", .onPressed = [] {}})}});
        p.add(header);
        EXPECT_EQ(header->objectName(), "page.header");
        EXPECT_EQ(header->height(), 0) << width;
        EXPECT_EQ(header->form(), OrvikShellHeader::Form::empty);
        ASSERT_TRUE(p.chrome->claim()->lift()) << width;
        EXPECT_EQ(*p.chrome->claim()->lift()->title, "Products");
        ASSERT_EQ(p.chrome->claim()->lift()->actions.size(), 1u);
        EXPECT_EQ(p.chrome->claim()->lift()->actions[0].label, "Export");
    }
}

TEST(ShellHeaderTest, RefusedOrOutsideTheChrome) {
    ChromedPage wide(1000);
    auto* first = new OrvikShellHeader({.subtitle = "a", .title = QString("First")});
    auto* second = new OrvikShellHeader({.subtitle = "b",
                                         .title = QString("Second"),
                                         .actions = {new OrvikChromeButton({.label = "Go", .onPressed = [] {}})}});
    wide.add(first);
    wide.add(second);
    EXPECT_EQ(second->form(), OrvikShellHeader::Form::fallback) << "refused on a wide window: a page header";
    EXPECT_TRUE(second->findChild<OrvikPageHeader*>());
    EXPECT_GE(second->height(), 44);
    EXPECT_EQ(wide.chrome->claim()->publisher(), first);

    ChromedPage phone(400);
    auto* a = new OrvikShellHeader({.subtitle = "a", .title = QString("First")});
    auto* b = new OrvikShellHeader({.subtitle = "b", .title = QString("Second")});
    phone.add(a);
    phone.add(b);
    EXPECT_EQ(b->form(), OrvikShellHeader::Form::empty) << "refused on a phone: nothing";

    OrvikShellHeader loose({.subtitle = ""});
    showWidgetAt(&loose, 800);
    pageShellSettle();
    EXPECT_EQ(loose.form(), OrvikShellHeader::Form::empty) << "no title, back or actions";
    OrvikShellHeader titled({.subtitle = "x", .title = QString("Alone")});
    showWidgetAt(&titled, 800);
    pageShellSettle();
    EXPECT_EQ(titled.form(), OrvikShellHeader::Form::fallback);
}

TEST(PageShellTest, StatusLineOrChromeSubtitle) {
    ChromedPage p(1000);
    auto* inner = new OrvikPageShell("Inner", new QLabel("body"));
    auto* outer = new OrvikPageShell("Outer", inner);
    p.add(outer);
    EXPECT_TRUE(qobject_cast<OrvikShellHeader*>(outer->topLine()));
    EXPECT_TRUE(qobject_cast<OrvikStatusLine*>(inner->topLine())) << "nested: the status line";
    ASSERT_TRUE(p.chrome->claim()->lift());
    EXPECT_EQ(*p.chrome->claim()->lift()->subtitle, "Outer");

    const QString longTitle =
        "Stock movements for every shop in the group over the last quarter, with transfers, counts and "
        "adjustments";
    OrvikStatusLine line(longTitle);
    showWidgetAt(&line, 599, line.heightForWidth(599));
    EXPECT_GT(line.shownLines().size(), 1) << "below 600 the title wraps";
    EXPECT_GT(line.heightForWidth(599), 32);
    line.resize(600, line.heightForWidth(600));
    EXPECT_EQ(line.shownLines().size(), 1);
    OrvikStatusLine narrowLong(longTitle);
    showWidgetAt(&narrowLong, 300);
    EXPECT_EQ(narrowLong.shownLines().join(' ').simplified(), longTitle);
    line.resize(300, 32);
    showWidgetAt(&line, 620);
    EXPECT_EQ(line.heightForWidth(620), 32);
}

TEST(PhoneRecordBarTest, BackButtonAndPhoneBars) {
    OrvikPhoneRecordBar loose({.title = "Sale 12"});
    showWidgetAt(&loose, 390);
    EXPECT_EQ(loose.findChild<QWidget*>("orvik.phoneRecord.back"), nullptr) << "no back action anywhere";

    int backs = 0;
    ChromedPage p(390, [&] { ++backs; });
    auto* bar = new OrvikPhoneRecordBar({.title = "Sale 12"});
    p.add(bar);
    EXPECT_TRUE(bar->findChild<QWidget*>("orvik.phoneRecord.back")) << "the shell's back action";
    EXPECT_EQ(p.chrome->claim()->phoneBarsHolder(), bar);
    delete bar;
    EXPECT_TRUE(p.chrome->claim()->phoneBarsClaimed()) << "given back only after the turn";
    auto* next = new OrvikPhoneRecordBar({.title = "Sale 13"});
    p.add(next);
    EXPECT_EQ(p.chrome->claim()->phoneBarsHolder(), next) << "a new bar in the same turn keeps them";
    delete next;
    pageShellSettle();
    EXPECT_FALSE(p.chrome->claim()->phoneBarsClaimed());
}

TEST(WorkbenchTest, WideNarrowAndPhoneArrangements) {
    auto make = [](bool footer, bool side) {
        OrvikWorkbenchOptions o{.main = new QLabel("main")};
        if (side) o.side = {new QLabel("panel 1"), new QLabel("panel 2")};
        if (footer) {
            o.footer = new QLabel("Save");
            o.footer->setObjectName("footer.view");
        }
        o.header = new OrvikPageHeader({.title = "Invoice 7", .onBack = [] {}});
        o.phoneBar = new OrvikPhoneRecordBar({.title = "Invoice 7"});
        return new OrvikWorkbench(o);
    };
    std::unique_ptr<OrvikWorkbench> wide(make(false, false));
    showWidgetAt(wide.get(), 980, 700);
    EXPECT_TRUE(wide->isWide());
    EXPECT_EQ(wide->findChild<QWidget*>("orvik.workbench.side"), nullptr);
    EXPECT_NEAR(wide->mainCard()->width(), 980 - 40, 2) << "no side, no footer: the card takes the width";
    EXPECT_TRUE(wide->mainCard()->property("orvikOnSurface").toBool());
    wide->resize(979, 700);
    EXPECT_FALSE(wide->isWide()) << "979.9 and below: narrow";

    std::unique_ptr<OrvikWorkbench> narrow(make(true, true));
    showWidgetAt(narrow.get(), 800, 700);
    EXPECT_TRUE(narrow->findChild<QWidget*>("orvik.workbench.fade"));
    EXPECT_TRUE(narrow->findChild<QWidget*>("orvik.workbench.footer"));
    auto* scroll = narrow->findChild<QScrollArea*>("orvik.workbench.scroll");
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->widget()->layout()->contentsMargins().bottom(), 150);
    EXPECT_FALSE(narrow->findChild<QWidget*>("orvik.phoneRecord")->isVisible()) << "the phone bar only on phones";

    std::unique_ptr<OrvikWorkbench> plain(make(false, true));
    showWidgetAt(plain.get(), 800, 700);
    EXPECT_EQ(plain->findChild<QWidget*>("orvik.workbench.fade"), nullptr);
    EXPECT_EQ(plain->findChild<QScrollArea*>("orvik.workbench.scroll")->widget()->layout()->contentsMargins().bottom(),
              16);

    std::unique_ptr<OrvikWorkbench> phone(make(true, false));
    showWidgetAt(phone.get(), 390, 700);
    pageShellSettle();
    EXPECT_TRUE(phone->isPhone());
    EXPECT_TRUE(phone->findChild<QWidget*>("orvik.phoneRecord")->isVisible());
    EXPECT_FALSE(phone->findChild<QWidget*>("orvik.pageHeader.back")->isVisible()) << "one back button on phones";
}

TEST(WorkbenchTest, LiftedHeaderLeavesNoGap) {
    ChromedPage p(1200);
    auto* header = new OrvikPageHeader({.title = "Invoice 7"});
    auto* bench = new OrvikWorkbench({.main = new QLabel("main"), .header = header});
    p.add(bench);
    pageShellSettle();
    ASSERT_TRUE(header->isLifted());
    EXPECT_EQ(bench->mainCard()->mapTo(bench, QPoint()).y(), 12) << "only the top padding above the card";
}

TEST(DesignKitGallery, Workbench) {
    for (const QString locale : {"en", "sw"}) {
        for (int width : {1040, 420}) {
            auto shots = shootFamily(
                QStringLiteral("workbench-%1").arg(width > 600 ? "wide" : "phone"),
                [locale, width] {
                    const bool sw = locale == "sw";
                    auto* side = new QLabel(sw ? "Jumla: 12,000" : "Total: 12,000");
                    side->setMinimumHeight(120);
                    auto* main = new QLabel(sw ? "Mistari ya ankara" : "Invoice lines");
                    main->setMinimumHeight(200);
                    auto* bench = new OrvikWorkbench(
                        {.main = main,
                         .side = {side},
                         .footer = new QLabel(sw ? "Hifadhi" : "Save"),
                         .header = new OrvikPageHeader({.title = sw ? "Ankara 7" : "Invoice 7", .onBack = [] {}}),
                         .phoneBar =
                             new OrvikPhoneRecordBar({.title = sw ? "Ankara 7" : "Invoice 7", .onBack = [] {}})});
                    bench->setFixedHeight(width > 600 ? 420 : 560);
                    return bench;
                },
                width, locale);
            expectDistinctShots(shots);
        }
    }
}

}  // namespace
