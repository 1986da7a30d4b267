#include "compact/segmented_control.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::compact;
using namespace orvik_ui::foundation;

namespace {

std::vector<OrvikSegment<QString>> cashSegments() {
    return {{"in", "Cash in", 0xE13D}, {"out", "Cash out", 0xE11C}, {"float", "Float", std::nullopt}};
}

void showAt(QWidget* w, int width) {
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->resize(width, 60);
    w->show();
    QApplication::processEvents();
}

TEST(SegmentedControl, MarksTheSelectedValueAndReportsEveryTap) {
    std::vector<QString> reported;
    OrvikSegmentedControl<QString> control(cashSegments(), QString("out"),
                                           [&](const QString& v) { reported.push_back(v); });
    showAt(&control, 360);
    EXPECT_EQ(control.height(), 36);  // 30 + 3 on each side
    EXPECT_FALSE(control.segment(0)->property("orvikSelected").toBool());
    EXPECT_TRUE(control.segment(1)->property("orvikSelected").toBool());
    EXPECT_EQ(control.segment(0)->accessibleName(), "Cash in");
    EXPECT_TRUE(control.segment(0)->property("orvikSemanticButton").toBool());
    // Equal shares of the width.
    EXPECT_NEAR(control.segment(0)->width(), control.segment(2)->width(), 1);
    QTest::mouseClick(control.segment(0), Qt::LeftButton);
    QTest::mouseClick(control.segment(1), Qt::LeftButton);  // already selected: still reported
    EXPECT_EQ(reported, (std::vector<QString>{"in", "out"}));
    // Keyboard activation like a button.
    control.segment(2)->setFocus();
    QTest::keyClick(control.segment(2), Qt::Key_Space);
    EXPECT_EQ(reported.back(), "float");
}

TEST(SegmentedControl, UnknownValueHighlightsNothing) {
    std::vector<int> reported;
    OrvikSegmentedControl<int> control({{1, "One"}, {2, "Two"}}, 7, [&](const int& v) { reported.push_back(v); });
    showAt(&control, 200);
    for (int i = 0; i < control.segmentCount(); ++i)
        EXPECT_FALSE(control.segment(i)->property("orvikSelected").toBool());
    QTest::mouseClick(control.segment(1), Qt::LeftButton);
    EXPECT_EQ(reported, std::vector<int>{2});
    OrvikSegmentedControl<int> none({{1, "One"}}, std::nullopt, nullptr);
    EXPECT_FALSE(none.segment(0)->property("orvikSelected").toBool());
}

TEST(SegmentedControl, TrackFollowsTheSurface) {
    QWidget page;
    auto* plain = new OrvikSegmentedControl<int>({{1, "One"}}, 1, nullptr, &page);
    auto* inner = new OrvikSegmentedControl<int>({{1, "One"}}, 1, nullptr);
    OrvikOnSurface card(true, inner, &page);
    EXPECT_EQ(plain->trackColor(), compact(&page).surface);
    EXPECT_EQ(inner->trackColor(), compact(&page).sunken);
}

TEST(SegmentedControl, LongLabelStaysInsideItsShare) {
    OrvikSegmentedControl<int> control({{1, "A very long label that cannot fit in a narrow share", 0xE13D}, {2, "B"}},
                                       1, nullptr);
    showAt(&control, 160);
    EXPECT_LE(control.segment(0)->width(), 80);
    EXPECT_NEAR(control.segment(0)->width(), control.segment(1)->width(), 1);
}

TEST(DesignKitGallery, SegmentedControl) {
    auto build = [] {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(new OrvikSegmentedControl<QString>(cashSegments(), QString("in"), nullptr));
        col->addWidget(new OrvikSegmentedControl<int>(
            {{1, "Network"}, {2, "Bluetooth"}, {3, "USB cable for the printer"}}, 3, nullptr));
        return w;
    };
    expectDistinctShots(shootFamily("segmented-control", build, 360));
}

}  // namespace
