#include "charts/line_chart.hpp"
#include "charts/sparkline.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/skeleton/chart_bones.hpp"
#include "orvik_ui/skeleton/skeleton.hpp"
#include "skeleton/skeleton_rows.hpp"
#include "orvik_ui/skeleton/updating_tag.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QHBoxLayout>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::charts;
using namespace orvik_ui::foundation;
using namespace orvik_ui::kit;
using namespace orvik_ui::skeleton;

namespace {

TEST(Skeleton, ShowingOnlyInsideAnEnabledSkeleton) {
    QWidget outside;
    EXPECT_FALSE(OrvikSkeleton::showing(&outside));
    auto* inner = new QWidget;
    OrvikSkeleton off(inner, false);
    EXPECT_FALSE(OrvikSkeleton::showing(inner));
    off.setEnabled(true);
    EXPECT_TRUE(OrvikSkeleton::showing(inner));
    EXPECT_EQ(off.objectName(), "orvik.skeleton");
}

TEST(Skeleton, ColoursFollowTheTheme) {
    QWidget w;
    const OrvikCompactTokens& t = compact(&w);
    EXPECT_EQ(OrvikSkeleton::baseColor(&w), t.sunken);
    EXPECT_EQ(OrvikSkeleton::highlightColor(&w), lerpColor(t.sunken, t.ink, 0.06));
    OrvikThemeHost::global().setDark(true);
    const OrvikCompactTokens& d = compact(&w);
    EXPECT_EQ(OrvikSkeleton::highlightColor(&w), lerpColor(d.sunken, d.ink, 0.12));
    OrvikThemeHost::global().setDark(false);
}

TEST(Skeleton, ReducedMotionPaintsAStillFill) {
    auto* text = new KitText("Sales today", [](const QWidget* w) { return orvikType(w).px(13); });
    auto* motion = new OrvikMotionScope(true, text);
    OrvikSkeleton sk(motion, true);
    sk.resize(200, 30);
    sk.setAttribute(Qt::WA_DontShowOnScreen);
    sk.show();
    QApplication::processEvents();
    QImage a(text->size(), QImage::Format_ARGB32), b(text->size(), QImage::Format_ARGB32);
    a.fill(Qt::transparent);
    b.fill(Qt::transparent);
    text->render(&a);
    QTest::qWait(120);
    text->render(&b);
    EXPECT_EQ(a, b);
    // The bar is the plain base colour.
    const QColor base = OrvikSkeleton::baseColor(text);
    EXPECT_EQ(QColor(a.pixel(4, text->height() / 2)).rgb(), base.rgb());
}

TEST(SkeletonRows, PatternsBordersAndWidths) {
    OrvikSkeletonRows rows(8, 54);
    EXPECT_EQ(rows.height(), 8 * 54);
    const auto r0 = rows.rowShapes(0, 300);
    EXPECT_NEAR(r0.title.width(), (300 - 40 - 28 - 54) * 0.62, 1e-9);  // 110.36
    EXPECT_NEAR(r0.subtitle.width(), (300 - 40 - 28 - 54) * 0.4, 1e-9);
    EXPECT_EQ(r0.trailing.width(), 54);
    EXPECT_EQ(r0.avatar.size(), QSizeF(40, 40));
    EXPECT_FALSE(r0.topBorder);
    const auto r5 = rows.rowShapes(5, 300);
    EXPECT_TRUE(r5.topBorder);
    EXPECT_EQ(r5.title.width(), r0.title.width());
    EXPECT_EQ(r5.trailing.width(), 54);
    EXPECT_EQ(rows.rowShapes(1, 300).trailing.width(), 62);
}

TEST(ChartBone, WaveFallsAndRises) {
    const QPainterPath wave = OrvikChartBone::wavePath(QSizeF(800, 100));
    EXPECT_EQ(wave.elementAt(0).y, 62);
    EXPECT_EQ(wave.boundingRect().bottom(), 100);
    EXPECT_NEAR(wave.boundingRect().top(), 30, 1e-9);
    EXPECT_EQ(OrvikSparklineBone::barRect(QSizeF(200, 36)), QRectF(0, 36 - 14.4, 200, 14.4));
}

TEST(UpdatingTag, TextsByLanguageAndScope) {
    QWidget outside;
    EXPECT_FALSE(OrvikUpdatingScope::of(&outside));
    auto* tag = new OrvikUpdatingTag(true);
    OrvikUpdatingScope scope(true, tag);
    EXPECT_TRUE(OrvikUpdatingScope::of(tag));
    EXPECT_EQ(tag->text(), "Updating…");
    EXPECT_EQ(tag->objectName(), "orvik.updating");
    EXPECT_EQ(tag->sizeHint().height(), 20);
    OrvikThemeHost::global().setLocaleCode("sw");
    EXPECT_EQ(tag->text(), "Inasasishwa…");
    tag->show();
    EXPECT_EQ(tag->accessibleName(), "Takwimu za mwisho zinaonyeshwa, zinasasishwa");
    OrvikThemeHost::global().setLocaleCode("en");
    OrvikUpdatingTag wide(false);
    EXPECT_EQ(wide.sizeHint().height(), 22);
}

TEST(DesignKitGallery, Skeletons) {
    auto build = [] {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        auto* inner = new QWidget;
        auto* il = new QVBoxLayout(inner);
        il->addWidget(new KitText("Sales today", [](const QWidget* v) { return orvikType(v).px(14); }));
        OrvikLineChartParams p;
        p.height = 120;
        p.padding = {30, 8, 4, 22};
        il->addWidget(new OrvikLineChart(p));
        il->addWidget(
            new OrvikSparkline(std::make_shared<const std::vector<double>>(std::vector<double>{1, 2}), Qt::green, 36));
        col->addWidget(new OrvikSkeleton(new OrvikMotionScope(true, inner), true));
        col->addWidget(new OrvikSkeletonRows(3, 40));
        auto* tags = new QWidget;
        auto* tl = new QHBoxLayout(tags);
        tl->addWidget(new OrvikUpdatingTag(true));
        tl->addWidget(new OrvikUpdatingTag(false));
        tl->addStretch(1);
        col->addWidget(tags);
        return w;
    };
    expectDistinctShots(shootFamily("skeletons", build, 420));
    expectDistinctShots(shootFamily("skeletons", build, 420, "sw"));
}

}  // namespace
