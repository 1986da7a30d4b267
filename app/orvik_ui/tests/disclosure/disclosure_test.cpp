#include "disclosure/disclosure.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using orvik_ui::disclosure::OrvikDisclosure;
using orvik_ui::foundation::OrvikThemeHost;

namespace {

TEST(Disclosure, ControlledToggleRevealsChildrenInOrder) {
    OrvikThemeHost::global().setReducedMotion(true);
    std::vector<bool> wished;
    auto* a = new QLabel("a");
    auto* b = new QLabel("b");
    auto* c = new QLabel("c");
    QWidget page;
    page.setAttribute(Qt::WA_DontShowOnScreen);
    auto* disclosure =
        new OrvikDisclosure({.children = {a, b, c}, .onChanged = [&](bool v) { wished.push_back(v); }}, &page);
    page.resize(400, 400);
    disclosure->resize(400, 300);
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(disclosure->rowText(), "More options");
    EXPECT_FALSE(a->isVisible());
    QTest::mouseClick(disclosure->row(), Qt::LeftButton);
    EXPECT_EQ(wished, std::vector<bool>{true});
    EXPECT_FALSE(disclosure->expanded());  // nothing changes until the caller says so
    disclosure->setExpanded(true);
    disclosure->adjustSize();
    QApplication::processEvents();
    EXPECT_EQ(disclosure->rowText(), "Fewer options");
    EXPECT_EQ(disclosure->turn(), 0.5);
    ASSERT_TRUE(a->isVisible() && b->isVisible() && c->isVisible());
    EXPECT_EQ(a->y(), disclosure->row()->geometry().bottom() + 1 + 14);
    EXPECT_EQ(b->y(), a->geometry().bottom() + 1 + 14);
    EXPECT_EQ(c->y(), b->geometry().bottom() + 1 + 14);
    QTest::keyClick(disclosure->row(), Qt::Key_Space);
    EXPECT_EQ(wished, (std::vector<bool>{true, false}));
    OrvikThemeHost::global().setReducedMotion(false);
}

TEST(Disclosure, LabelStaysAndChevronTurnsOverTime) {
    OrvikThemeHost::global().setLocaleCode("sw");
    OrvikDisclosure plain({});
    EXPECT_EQ(plain.rowText(), "Chaguo zaidi");
    plain.setExpanded(true);
    EXPECT_EQ(plain.rowText(), "Chaguo chache");
    OrvikThemeHost::global().setLocaleCode("en");
    OrvikDisclosure labelled({.label = QString("Receipt options")});
    EXPECT_EQ(labelled.rowText(), "Receipt options");
    labelled.setExpanded(true);
    EXPECT_EQ(labelled.rowText(), "Receipt options");
    EXPECT_LT(labelled.turn(), 0.5);  // turning over 160 ms
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelled.turn() == 0.5; }, 1000));
}

TEST(DisclosureGallery, CardAndRow) {
    for (const char* locale : {"en", "sw"}) {
        auto build = [] {
            auto* box = new QWidget;
            auto* l = new QVBoxLayout(box);
            l->addWidget(
                new OrvikDisclosure({.children = {new QLabel("Tax rounding")}, .expanded = true, .card = true}));
            l->addWidget(new OrvikDisclosure({.description = QString("Paper size, logo, footer")}));
            return box;
        };
        expectDistinctShots(shootFamily("disclosure", build, 360, locale));
    }
}

}  // namespace
