#include "controls/card.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"
#include "orvik_ui/motion/shake.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace orvik_ui::controls;
using namespace orvik_ui::foundation;
using namespace orvik_ui::motion;

namespace {

// A sheet of the seventeen tokens, the derived values and the type scale, read from the
// theme in effect like any view.
class TokenSheet : public QWidget {
  public:
    TokenSheet() { setMinimumHeight(430); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const OrvikCompactTokens& t = compact(this);
        const OrvikTypographyTheme& type = orvikType(this);
        const std::pair<const char*, QColor> swatches[] = {{"canvas", t.canvas},
                                                           {"surface", t.surface},
                                                           {"sunken", t.sunken},
                                                           {"ink", t.ink},
                                                           {"inkSoft", t.inkSoft},
                                                           {"inkFaint", t.inkFaint},
                                                           {"line", t.line},
                                                           {"accent", t.accent},
                                                           {"accentInk", t.accentInk},
                                                           {"accentTint", t.accentTint},
                                                           {"inkTint", t.inkTint},
                                                           {"good", t.good},
                                                           {"goodTint", t.goodTint},
                                                           {"bad", t.bad},
                                                           {"badTint", t.badTint},
                                                           {"wait", t.wait},
                                                           {"waitSoft", t.waitSoft},
                                                           {"fill", t.fill()},
                                                           {"onFill", t.onFill()},
                                                           {"scrim", t.scrim()},
                                                           {"waitInk", t.waitInk()},
                                                           {"waitTint", t.waitTint()},
                                                           {"onFillSoft", t.onFillSoft()}};
        const OrvikTextStyle label = type.px(10.5).withColor(t.inkSoft);
        int i = 0;
        for (const auto& [name, colour] : swatches) {
            const QRectF cell(8 + (i % 8) * 82, 8 + (i / 8) * 62, 74, 36);
            p.setPen(QPen(t.line, 1));
            p.setBrush(colour);
            p.drawRoundedRect(cell, 10, 10);
            paintTextIn(p, QRectF(cell.left(), cell.bottom() + 2, cell.width(), 14), Qt::AlignLeft, name, label);
            ++i;
        }
        double y = 210;
        const std::pair<const char*, OrvikTextStyle> scale[] = {{"banner 22", type.banner()},
                                                                {"feature 19", type.feature()},
                                                                {"headline 17", type.headline()},
                                                                {"title 14", type.title()},
                                                                {"interface 13", type.interface()},
                                                                {"small 11.5", type.small()},
                                                                {"figures 1,234,567.00", type.figures()}};
        for (const auto& [name, style] : scale) {
            const OrvikTextStyle s = style.withColor(t.ink);
            paintTextIn(p, QRectF(8, y, 640, s.lineHeight()), Qt::AlignLeft | Qt::AlignVCenter, name, s, false);
            y += s.lineHeight() + 6;
        }
    }
};

TEST(DesignKitGallery, TokensAndType) {
    auto build = [] {
        auto* sheet = new TokenSheet;
        watchOrvikTheme(sheet);
        return sheet;
    };
    expectDistinctShots(shootFamily("tokens-and-type", build, 680));
}

// A pressable tile held down, hovered and plain, and a grown-in bar.
TEST(DesignKitGallery, Motion) {
    auto build = [] {
        auto* w = new QWidget;
        auto* scope = new OrvikMotionScope(true, w);
        auto* col = new QHBoxLayout(w);
        for (int k = 0; k < 3; ++k) {
            auto* tile = new OrvikCard({.title = QString("Tile %1").arg(k + 1)});
            tile->setFixedSize(90, 60);
            auto* p = new OrvikPressable(
                tile, {.onTap = [] {}, .pressColor = withAlpha(compact(w).ink, 0.12), .borderRadius = 14.0});
            p->setFixedSize(90, 60);
            col->addWidget(p);
            if (k == 1) {
                QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
                QApplication::sendEvent(p, &e);
            }
            if (k == 2) QTest::mousePress(p, Qt::LeftButton, {}, QPoint(10, 10));
        }
        col->addStretch(1);
        return scope;
    };
    expectDistinctShots(shootFamily("motion", build, 360));
}

}  // namespace
