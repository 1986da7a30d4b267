#include "orvik_ui/charts/stat_delta.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/skeleton/skeleton.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPolygonF>

using namespace orvik_ui::charts;
using namespace orvik_ui::foundation;

namespace {

TEST(StatDelta, LabelsUpAndChipText) {
    struct Case {
        OrvikStatDelta d;
        const char* label;
        std::optional<bool> up;
        const char* chip;
    };
    const Case cases[] = {
        {{.points = 0.04}, "0 pt", std::nullopt, "0 pt"},
        {{.points = -2.26}, "▼ 2.3 pt", false, "2.3 pt"},
        {{.points = 1.5}, "▲ 1.5 pt", true, "1.5 pt"},
        {{.count = 0}, "0", std::nullopt, "0"},
        {{.count = -3}, "▼ 3", false, "3"},
        {{.change = 0}, "0%", std::nullopt, "0%"},
        {{.change = 0.123}, "▲ 12%", true, "12%"},
        {{.change = -0.5}, "▼ 50%", false, "50%"},
        {{.change = 9.996}, "▲ 10×", true, "10×"},
        {{.change = 15.2}, "▲ 15×", true, "15×"},
        {{}, "new", std::nullopt, "new"},
        {{.text = QString("Best week")}, "Best week", std::nullopt, "Best week"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.d.label(), QString::fromUtf8(c.label));
        EXPECT_EQ(c.d.up(), c.up) << c.label;
        EXPECT_EQ(c.d.chipText(), QString::fromUtf8(c.chip));
    }
}

TEST(StatDelta, GoodNews) {
    EXPECT_EQ((OrvikStatDelta{.change = 0.2, .goodWhenUp = false}).good(), false);
    EXPECT_EQ((OrvikStatDelta{.change = -0.2, .goodWhenUp = false}).good(), true);
    EXPECT_EQ((OrvikStatDelta{.change = 0.2}).good(), std::nullopt);
    EXPECT_EQ((OrvikStatDelta{.points = 0.01, .goodWhenUp = true}).good(), std::nullopt);
    EXPECT_EQ((OrvikStatDelta{.text = QString("Record"), .textGood = true}).good(), true);
    EXPECT_EQ(toString(OrvikTone::bad), "OrvikTone.bad");
}

TEST(DeltaChip, ColoursArrowAndSize) {
    const OrvikCompactTokens& t = OrvikCompactTokens::light();
    OrvikDeltaChip bad({.change = 0.2, .goodWhenUp = false}, false);
    EXPECT_EQ(bad.objectName(), "stat.delta");
    EXPECT_EQ(bad.fillColor(), t.badTint);
    EXPECT_EQ(bad.inkColor(), t.bad);
    EXPECT_EQ(bad.sizeHint().height(), 22);
    OrvikDeltaChip good({.text = QString("Record"), .textGood = true}, true);
    EXPECT_EQ(good.fillColor(), t.goodTint);
    EXPECT_EQ(good.inkColor(), t.accentInk);
    EXPECT_EQ(good.sizeHint().height(), 20);
    OrvikDeltaChip neutral({.points = 0.04}, false);
    EXPECT_EQ(neutral.fillColor(), t.sunken);
    EXPECT_EQ(neutral.inkColor(), t.inkSoft);
    // The arrow adds its 8-pixel box and a 4-pixel gap.
    OrvikDeltaChip arrowed({.count = 3}, false), plain({.count = 0}, false);
    EXPECT_GT(arrowed.sizeHint().width(), plain.sizeHint().width() + 8);
    EXPECT_EQ(orvikDeltaArrow(true, 8), QPolygonF({QPointF(4, 1), QPointF(7.6, 7), QPointF(0.4, 7)}));
    EXPECT_EQ(orvikDeltaArrow(false, 16)[0], QPointF(8, 14));
}

TEST(DesignKitGallery, DeltaChips) {
    auto build = [] {
        auto* w = new QWidget;
        auto* row = new QHBoxLayout(w);
        row->addWidget(new OrvikDeltaChip({.change = 0.123, .goodWhenUp = true}, false));
        row->addWidget(new OrvikDeltaChip({.change = 0.2, .goodWhenUp = false}, false));
        row->addWidget(new OrvikDeltaChip({.points = -2.26}, true));
        row->addWidget(new OrvikDeltaChip({.text = QString("Best week"), .textGood = true}, false));
        row->addWidget(new OrvikDeltaChip({}, true));
        row->addStretch(1);
        return w;
    };
    expectDistinctShots(shootFamily("delta-chips", build, 460));
}

}  // namespace
