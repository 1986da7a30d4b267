#include "backoffice/overlay_footer.hpp"
#include "backoffice/state_dot.hpp"
#include "backoffice/status_item.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

using namespace orvik_ui::backoffice;
using namespace orvik_ui::foundation;

namespace {

TEST(StatusLabelFitTest, CutsAtWholeWords) {
    // Every character 10 wide.
    auto measure = [](const QString& t) { return 10.0 * t.size(); };
    struct Case {
        const char* label;
        double width;
        const char* shown;
    };
    const Case cases[] = {
        {"Update check failed · Retry", 1000, "Update check failed · Retry"},
        {"Update check failed · Retry", 200, "Update check failed…"},
        {"Update check failed · Retry", 130, "Update check…"},
        {"Saved, synced", 100, "Saved…"},
        {"Unbelievable", 50, "Unbelievable"},
        {"Hub — offline now", 60, "Hub…"},
        {"Hub — offline now", 30, "Hub — offline now"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orvikStatusLabelFit(c.label, c.width, measure), c.shown) << c.label << " @" << c.width;
    EXPECT_EQ(orvikStatusLabelFit("A b c", std::numeric_limits<double>::infinity(), measure), "A b c");
}

TEST(StatusItemTest, BareMutedAndTappable) {
    OrvikStatusItem bare({.label = "Saved", .dotColor = QColor(Qt::green)});
    EXPECT_TRUE(bare.isBare());
    EXPECT_FALSE(bare.property("orvikSemanticButton").toBool());
    EXPECT_TRUE(bare.tooltipText().isEmpty());

    OrvikStatusItem muted(
        {.label = "Hub", .disabledReason = QString("No hub on this network"), .tooltip = QString("x")});
    EXPECT_TRUE(muted.isMuted());
    EXPECT_EQ(muted.labelColor(), compact(&muted).inkFaint);
    EXPECT_EQ(muted.tooltipText(), "No hub on this network");
    EXPECT_TRUE(muted.property("orvikSemanticButton").toBool());
    EXPECT_FALSE(muted.property("orvikSemanticEnabled").toBool());

    int taps = 0;
    OrvikStatusItem tap({.label = "Update ready", .onTap = [&] { ++taps; }, .tooltip = QString("Restart to update")});
    EXPECT_EQ(tap.tooltipText(), "Restart to update");
    EXPECT_EQ(tap.labelColor(), compact(&tap).inkSoft);
    tap.resize(tap.sizeHint());
    EXPECT_EQ(tap.shownLabel(), "Update ready");
    QTest::mouseClick(&tap, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    tap.resize(10, tap.height());
    EXPECT_EQ(tap.shownLabel(), "Update ready") << "no word fits: the text cuts it";
}

TEST(OrvikDotTest, StatesAndRing) {
    const OrvikCompactTokens& t = OrvikCompactTokens::light();
    struct Case {
        OrvikStateDot state;
        QColor fill;
        bool ring;
    };
    for (const Case& c : {Case{OrvikStateDot::good, t.good, false}, Case{OrvikStateDot::bad, t.bad, false},
                          Case{OrvikStateDot::check, t.wait, false}, Case{OrvikStateDot::none, t.inkFaint, false},
                          Case{OrvikStateDot::todo, QColor(Qt::transparent), true}}) {
        OrvikDot dot(c.state, 8);
        EXPECT_EQ(dot.fillColor(), c.fill) << toString(c.state).toStdString();
        EXPECT_EQ(dot.ringColor().has_value(), c.ring);
        EXPECT_EQ(dot.size(), QSize(8, 8));
    }
    OrvikDot todo(OrvikStateDot::todo, 12);
    QImage img(12, 12, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    todo.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_GT(qAlpha(img.pixel(0, 6)), 0) << "the ring itself is drawn";
    EXPECT_EQ(qAlpha(img.pixel(6, 6)), 0) << "a ring with a transparent centre";
    EXPECT_EQ(OrvikBottomNavItem{.id = "pos"}.key(), "nav.pos");
}

TEST(OverlayFooterTest, RowAtEndOrStacked) {
    auto button = [](int w) {
        auto* b = new QWidget;
        b->setMinimumSize(w, 36);
        return b;
    };
    auto* a = button(100);
    auto* b = button(100);
    auto* c = button(100);
    OrvikOverlayFooter footer({a, b, c});
    footer.setAttribute(Qt::WA_DontShowOnScreen);
    footer.resize(400, footer.heightForWidth(400));
    footer.show();
    QApplication::processEvents();
    EXPECT_FALSE(footer.isStacked());
    EXPECT_EQ(c->geometry().right(), 399);
    EXPECT_EQ(a->x(), 400 - 316);
    footer.resize(250, footer.heightForWidth(250));
    QApplication::processEvents();
    EXPECT_TRUE(footer.isStacked());
    EXPECT_EQ(footer.heightForWidth(250), 3 * 36 + 16);
    EXPECT_EQ(b->geometry(), QRect(150, 44, 100, 36));
}

TEST(DesignKitGallery, StatusItems) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        auto* row = new QHBoxLayout;
        row->addWidget(new OrvikStatusItem({.label = "Saved", .dotColor = compact(w).good}));
        row->addWidget(
            new OrvikStatusItem({.label = "Hub offline", .icon = 0xE0F9, .disabledReason = QString("No hub")}));
        row->addWidget(new OrvikStatusItem({.label = "Update check failed · Retry", .onTap = [] {}}));
        for (auto s :
             {OrvikStateDot::good, OrvikStateDot::bad, OrvikStateDot::todo, OrvikStateDot::check, OrvikStateDot::none})
            row->addWidget(new OrvikDot(s, 10));
        column->addLayout(row);
        column->addWidget(new OrvikOverlayFooter({new QPushButton("Cancel"), new QPushButton("Save")}));
        return w;
    };
    expectDistinctShots(shootFamily("status-items", build, 520));
}

}  // namespace
