#include "orvik_ui/charts/stat_card.hpp"
#include "orvik_ui/controls/fit_figure.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/skeleton/updating_tag.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QTest>

using namespace orvik_ui::charts;
using namespace orvik_ui::foundation;
using namespace orvik_ui::skeleton;

namespace {

struct CardStage {
    QWidget window;
    OrvikStatCard* card;
    CardStage(OrvikStatSpec stat, int width, QWidget* (*wrap)(QWidget*) = nullptr) {
        card = new OrvikStatCard(std::move(stat), 0);
        (new QHBoxLayout(&window))->addWidget(wrap ? wrap(card) : card);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(width, 200);
        window.show();
        QApplication::processEvents();
    }
};

TEST(StatCardMetrics, Table) {
    struct Case {
        bool narrow;
        std::optional<double> height;
        double scale, h, top, radius;
    };
    const Case cases[] = {{true, std::nullopt, 1, 92, 10, 20},
                          {true, 200, 1, 92, 10, 20},
                          {false, std::nullopt, 1, 132, 14, 24},
                          {false, 110, 1, 110, 12, 24},
                          {false, std::nullopt, 1.3, 171.6, 14, 24}};
    for (const Case& c : cases) {
        const auto m = orvikStatCardMetrics(c.narrow, c.height, c.scale);
        EXPECT_NEAR(m.height, c.h, 1e-9);
        EXPECT_EQ(m.top, c.top);
        EXPECT_EQ(m.radius, c.radius);
    }
}

TEST(StatCard, WideCardShowsDeltaCaptionAndTrend) {
    CardStage s({.label = "Sales",
                 .value = "TSh 1,234,567",
                 .caption = "Since opening",
                 .delta = OrvikStatDelta{.change = 0.12, .goodWhenUp = true},
                 .trend = std::vector<double>{1, 3, 2, 5},
                 .tag = [] { return new QWidget; }},
                900);
    EXPECT_FALSE(s.card->narrow());
    EXPECT_EQ(s.card->height(), 132);
    EXPECT_NE(s.card->findChild<QWidget*>("stat.delta"), nullptr);
    EXPECT_NE(s.card->findChild<QWidget*>("stat.caption"), nullptr);
    EXPECT_NE(s.card->findChild<QWidget*>("orvik.sparkline"), nullptr);
    EXPECT_EQ(s.card->shortForm(), QString("TSh 1.23M"));
}

TEST(StatCard, NarrowCardNeverShowsItsCaption) {
    CardStage s({.label = "Sales", .value = "TSh 12,500", .caption = "Since opening"}, 400);
    EXPECT_TRUE(s.card->narrow());
    EXPECT_EQ(s.card->height(), 92);
    EXPECT_EQ(s.card->findChild<QWidget*>("stat.caption"), nullptr);
    s.window.resize(900, 200);
    QApplication::processEvents();
    EXPECT_FALSE(s.card->narrow());
    EXPECT_NE(s.card->findChild<QWidget*>("stat.caption"), nullptr);
}

TEST(StatCard, UpdatingTagReplacesTheDelta) {
    CardStage s({.label = "Sales", .value = "12", .delta = OrvikStatDelta{.count = 3}}, 900,
                [](QWidget* c) -> QWidget* { return new OrvikUpdatingScope(true, c); });
    EXPECT_NE(s.card->findChild<QWidget*>("orvik.updating"), nullptr);
    EXPECT_EQ(s.card->findChild<QWidget*>("stat.delta"), nullptr);
    // Refreshed figures arrive: the change chip comes back.
    qobject_cast<OrvikUpdatingScope*>(s.card->parentWidget())->setValue(false);
    EXPECT_EQ(s.card->findChild<QWidget*>("orvik.updating"), nullptr);
    EXPECT_NE(s.card->findChild<QWidget*>("stat.delta"), nullptr);
}

TEST(StatCard, TapAndHover) {
    int taps = 0;
    CardStage s({.label = "Overdue", .value = "4", .onTap = [&] { ++taps; }}, 900);
    EXPECT_EQ(s.card->accessibleName(), "Overdue, 4");
    const QColor rest = s.card->fillColor();
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(s.card, &e);
    EXPECT_NE(s.card->fillColor(), rest);
    QTest::mouseClick(s.card, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(taps, 1);
    CardStage plain({.label = "Sales", .value = "4"}, 900);
    QApplication::sendEvent(plain.card, &e);
    EXPECT_EQ(plain.card->fillColor(), compact(plain.card).surface);
    EXPECT_TRUE(plain.card->accessibleName().isEmpty());
}

TEST(StatCard, TextScaleGrowsTheCard) {
    OrvikThemeHost::global().setTextScale(1.3);
    CardStage s({.label = "Sales", .value = "4"}, 900);
    EXPECT_EQ(s.card->height(), 172);  // 171.6 rounded up to whole pixels
    OrvikThemeHost::global().setTextScale(1.0);
}

TEST(DesignKitGallery, StatCards) {
    auto build = [] {
        auto* w = new QWidget;
        w->setMinimumWidth(900);
        auto* row = new QHBoxLayout(w);
        row->addWidget(new OrvikStatCard({.label = "Sales",
                                          .value = "TSh 1,234,567",
                                          .caption = "Today",
                                          .delta = OrvikStatDelta{.change = 0.12, .goodWhenUp = true},
                                          .trend = std::vector<double>{4, 6, 5, 8, 7, 10}},
                                         0));
        row->addWidget(new OrvikStatCard({.label = "Expenses",
                                          .value = "TSh 86,000",
                                          .caption = "Today",
                                          .delta = OrvikStatDelta{.change = 0.2, .goodWhenUp = false},
                                          .trend = std::vector<double>{3, 2, 4, 3, 5, 6}},
                                         1));
        row->addWidget(new OrvikStatCard({.label = "Customers",
                                          .value = "48",
                                          .caption = "Served",
                                          .delta = OrvikStatDelta{.count = -3},
                                          .strongLabel = true},
                                         2));
        return w;
    };
    expectDistinctShots(shootFamily("stat-cards", build, 940));
}

}  // namespace
