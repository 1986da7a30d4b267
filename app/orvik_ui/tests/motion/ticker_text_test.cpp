#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/foundation/typography.hpp"
#include "orvik_ui/motion/ticker_text.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::foundation;
using namespace orvik_ui::motion;

namespace {

OrvikTextStyle figureStyle(const QWidget*) { return OrvikFontFace::outfitTabular().style(20).withWeight(600); }

struct TickerStage {
    QWidget window;
    explicit TickerStage(QWidget* view, bool reduced = false, std::optional<bool> countUp = std::nullopt) {
        QWidget* inner = view;
        if (countUp) inner = new OrvikCountUpScope(*countUp, inner);
        (new QVBoxLayout(&window))->addWidget(new OrvikMotionScope(reduced, inner));
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(300, 60);
        window.show();
        QApplication::processEvents();
    }
};

TEST(Figure, ParseShapeAndFormat) {
    const auto f = OrvikFigure::parse("TSh 1,200.50 due");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->prefix, "TSh ");
    EXPECT_EQ(f->value, 1200.5);
    EXPECT_EQ(f->decimals, 2);
    EXPECT_TRUE(f->grouped);
    EXPECT_EQ(f->suffix, " due");
    EXPECT_EQ(f->format(1234567.891), "TSh 1,234,567.89 due");
    EXPECT_FALSE(OrvikFigure::parse("none").has_value());
    EXPECT_EQ(OrvikFigure::parse("-50")->prefix, "-");
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {{"TSh 1,200", "TSh 1,350", true}, {"12.50", "12.75", true}, {"12.5", "12.75", false},
                 {"1200", "1,350", false},         {"-50", "30", false},     {"3 items", "4 items", true}};
    for (const auto& c : cases) EXPECT_EQ(OrvikFigure::parse(c.a)->sameShape(*OrvikFigure::parse(c.b)), c.same) << c.a;
}

TEST(TickerText, RunsThroughGroupedValuesAndEndsOnTheText) {
    auto* t = new OrvikTickerText("TSh 1,200", figureStyle, 600);
    TickerStage s(t);
    QSet<QString> seen;
    t->setText("TSh 1,350");
    EXPECT_TRUE(t->isRunning());
    EXPECT_EQ(t->shownText(), "TSh 1,200");  // the first frame shows the old value in the new shape
    while (t->isRunning() && seen.size() < 500) {
        seen.insert(t->shownText());
        QTest::qWait(10);
    }
    EXPECT_FALSE(t->isRunning());
    EXPECT_EQ(t->shownText(), "TSh 1,350");
    EXPECT_GT(seen.size(), 2);
    for (const QString& v : seen) EXPECT_TRUE(v.startsWith("TSh 1,")) << v.toStdString();
}

TEST(TickerText, DifferentShapesJump) {
    for (auto [from, to] : std::vector<std::pair<QString, QString>>{
             {"12.5", "12.75"}, {"1200", "1,350"}, {"-50", "30"}, {"none", "5"}, {"5", "none"}}) {
        auto* t = new OrvikTickerText(from, figureStyle);
        TickerStage s(t);
        t->setText(to);
        EXPECT_FALSE(t->isRunning()) << from.toStdString();
        EXPECT_EQ(t->shownText(), to);
    }
}

TEST(TickerText, EqualTextDoesNothingAndReducedMotionJumps) {
    auto* t = new OrvikTickerText("12.50", figureStyle);
    TickerStage s(t);
    t->setText("12.75");
    ASSERT_TRUE(t->isRunning());
    const QString mid = t->shownText();
    t->setText("12.75");  // mid-run, same text: nothing changes
    EXPECT_TRUE(t->isRunning());
    EXPECT_EQ(t->shownText(), mid);

    auto* r = new OrvikTickerText("12.50", figureStyle);
    TickerStage rs(r, true);
    r->setText("12.75");
    EXPECT_FALSE(r->isRunning());
}

TEST(TickerText, CountsUpOnFirstAppearanceInsideAScope) {
    auto* t = new OrvikTickerText("TSh 4,800", figureStyle);
    TickerStage s(t, false, true);
    EXPECT_TRUE(t->isRunning());
    EXPECT_EQ(t->shownText(), "TSh 0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t->isRunning(); }, 2000));
    EXPECT_EQ(t->shownText(), "TSh 4,800");

    auto* zero = new OrvikTickerText("TSh 0", figureStyle);
    TickerStage z(zero, false, true);
    EXPECT_FALSE(zero->isRunning());
    auto* still = new OrvikTickerText("TSh 4,800", figureStyle);
    TickerStage r(still, true, true);
    EXPECT_FALSE(still->isRunning());
}

}  // namespace
