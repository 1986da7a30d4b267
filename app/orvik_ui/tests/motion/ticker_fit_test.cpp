#include "orvik_ui/controls/fit_figure.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/foundation/typography.hpp"
#include "orvik_ui/motion/ticker_text.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::controls;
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

TEST(FitChoose, Table) {
  struct Case {
    double full;
    std::optional<double> shortW;
    double max;
    bool showShort, clipped;
    double scale;
  };
  const Case cases[] = {
      {100, 40, 120, false, false, 1},            // fits
      {120, 40, 100, true, false, 1},             // too wide: the short form, unscaled
      {120, std::nullopt, 100, false, false, 100.0 / 120},  // 20 % too wide: scaled
      {200, std::nullopt, 100, false, true, 0.75},           // past the floor: clipped
      {200, 120, 100, true, false, 100.0 / 120},             // short form scaled down
      {400, 200, 100, true, true, 0.75},                     // even the short form is clipped
      {200, 0, 100, false, true, 0.75},                      // a zero-width short form is ignored
  };
  for (const Case& c : cases) {
    const OrvikFitChoice r = orvikFitChoose(c.full, c.shortW, c.max);
    EXPECT_EQ(r.showShort, c.showShort) << c.full << " " << c.max;
    EXPECT_EQ(r.clipped, c.clipped) << c.full << " " << c.max;
    EXPECT_NEAR(r.scale, c.scale, 1e-12);
  }
  EXPECT_NEAR(orvikFitChoose(200, std::nullopt, 100).width, 100 / 0.75, 1e-9);
}

TEST(FitText, ShortFormAndTooltipFollowTheWidth) {
  auto* fit = new OrvikFitText("TSh 1,234,567", OrvikFontFace::outfitTabular().style(24), Qt::AlignLeft);
  QWidget window;
  auto* l = new QVBoxLayout(&window);
  l->addWidget(fit);
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(400, 60);
  window.show();
  QApplication::processEvents();
  EXPECT_FALSE(fit->choice().shortened());
  EXPECT_TRUE(fit->full()->isVisible());
  window.resize(90, 60);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(fit->choice().showShort);
  EXPECT_TRUE(fit->shortForm()->isVisible());
  EXPECT_FALSE(fit->full()->isVisible());
  EXPECT_TRUE(fit->shortened());
  EXPECT_EQ(fit->accessibleName(), "TSh 1,234,567");
  EXPECT_EQ(fit->accessibleDescription(), "TSh 1,234,567");

  OrvikFitText small("950 items", OrvikFontFace::outfit().style(14));
  EXPECT_EQ(small.shortForm(), nullptr);
  EXPECT_EQ(small.minimumSizeHint().width(), 0);
}

}  // namespace
