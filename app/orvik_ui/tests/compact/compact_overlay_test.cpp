#include "orvik_ui/compact/compact_overlay.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace orvik_ui::compact;
using namespace orvik_ui::foundation;
using namespace orvik_ui::kit;

namespace {

class OverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.setAttribute(Qt::WA_DontShowOnScreen);
        window_.resize(400, 600);
        window_.show();
        QApplication::processEvents();
    }
    void TearDown() override { OrvikThemeHost::global().setReducedMotion(false); }
    QWidget window_;
};

TEST(CompactModalSizing, MaxHeight) {
    const std::tuple<double, double, double> cases[] = {{600, 0, 552}, {260, 0, 240}, {900, 300, 552}, {2000, 0, 640}};
    for (auto [h, kb, want] : cases) EXPECT_EQ(compactModalMaxHeight(h, kb), want) << h << " " << kb;
}

TEST(ModalActionTest, DefaultsAndMarker) {
    EXPECT_TRUE(OrvikModalAction::none().isNoneMarker());
    OrvikModalAction save{.label = "Save", .onPressed = [] {}};
    EXPECT_FALSE(save.isNoneMarker());
    EXPECT_EQ(save.resolvedIcon(), 0xE06C);
    OrvikModalAction del{.label = "Delete", .destructive = true};
    EXPECT_EQ(del.resolvedIcon(), 0xE18E);
    OrvikModalAction busy{.label = "Save", .busy = true, .detail = QString("TSh 5,000")};
    EXPECT_FALSE(busy.shownDetail(false).has_value());
    EXPECT_EQ(save.shownDetail(false), std::nullopt);
    OrvikModalAction detailed{.label = "Pay", .detail = QString("TSh 5,000")};
    EXPECT_EQ(detailed.shownDetail(false), QString("TSh 5,000"));
    EXPECT_FALSE(detailed.shownDetail(true).has_value());
    QWidget w;
    EXPECT_EQ(busy.resolvedBusyLabel(&w), QString::fromUtf8("Saving…"));
    OrvikThemeHost::global().setLocaleCode("sw");
    EXPECT_EQ(busy.resolvedBusyLabel(&w), QString::fromUtf8("Inahifadhi…"));
    OrvikThemeHost::global().setLocaleCode("en");
    const auto custom = OrvikStackedAction::custom(new QLabel("x"));
    EXPECT_TRUE(custom.label.isEmpty());
    delete custom.child;
    const auto plain = OrvikStackedAction::plain(
        "doc.print", "Print", [] {}, 0xE13D);
    EXPECT_EQ(plain.key, "doc.print");
    EXPECT_EQ(plain.icon, char32_t(0xE13D));
}

TEST_F(OverlayTest, ModalClosesWithItsValue) {
    std::optional<std::optional<QVariant>> result;
    auto* route = showCompactModal(
        &window_,
        [](OrvikOverlayRoute* r) {
            auto* l = new QLabel("Body");
            l->setMinimumSize(300, 900);  // taller than the window allows
            Q_UNUSED(r);
            return l;
        },
        [&](std::optional<QVariant> v) { result = v; });
    QPointer<OrvikOverlayRoute> guard(route);
    EXPECT_EQ(route->enterDuration(), 200);
    EXPECT_EQ(route->maxCardSize(), QSize(400, 552));
    EXPECT_LE(route->card()->height(), 552);
    EXPECT_EQ(route->card()->geometry().center().x(), 199);
    route->close(QVariant(42));
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ((*result)->toInt(), 42);
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 2000));
}

TEST_F(OverlayTest, BarrierTapDismissesWithNothing) {
    std::optional<std::optional<QVariant>> result;
    auto* route = showCompactModal(
        &window_,
        [](OrvikOverlayRoute*) {
            auto* l = new QLabel("Body");
            l->setFixedSize(200, 100);
            return l;
        },
        [&](std::optional<QVariant> v) { result = v; });
    QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
}

TEST_F(OverlayTest, ReducedMotionOpensAtOnce) {
    OrvikThemeHost::global().setReducedMotion(true);
    auto* modal = showCompactModal(&window_, [](OrvikOverlayRoute*) { return new QLabel("Body"); });
    EXPECT_EQ(modal->enterDuration(), 0);
    EXPECT_EQ(modal->progress(), 1);
    EXPECT_EQ(modal->card()->graphicsEffect(), nullptr);
    modal->dismiss();
    auto* sheet = showCompactSheet(&window_, [](OrvikOverlayRoute*) {
        auto* l = new QLabel("Sheet");
        l->setFixedHeight(200);
        return l;
    });
    EXPECT_EQ(sheet->enterDuration(), 0);
    EXPECT_EQ(sheet->card()->geometry().bottom(), window_.height() - 1);
    EXPECT_EQ(sheet->card()->width(), window_.width());
    sheet->dismiss();
}

TEST_F(OverlayTest, SheetSlidesInAndOut) {
    std::optional<std::optional<QVariant>> result;
    auto* sheet = showCompactSheet(
        &window_,
        [](OrvikOverlayRoute*) {
            auto* l = new QLabel("Sheet");
            l->setFixedHeight(200);
            return l;
        },
        [&](std::optional<QVariant> v) { result = v; });
    EXPECT_EQ(sheet->enterDuration(), 300);
    EXPECT_EQ(sheet->exitDuration(), 150);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->progress() >= 1; }, 2000));
    EXPECT_EQ(sheet->card()->y(), 400);
    QPointer<OrvikOverlayRoute> guard(sheet);
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 2000));
}

}  // namespace

#include "support/gallery.hpp"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A card body that paints its own background, as callers of the modal do.
class CardBody : public QWidget {
  public:
    CardBody() {
        watchOrvikTheme(this);
        setFixedSize(260, 160);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), compact(this).surface);
    }
};

// Opens a modal over a page in light and dark and grabs the window; the files are
// compact-modal-<light|dark>[-<locale>].png.
std::array<QImage, 2> shootModal(const QString& locale, const OrvikOverlayRoute::Builder& builder) {
    OrvikThemeHost& host = OrvikThemeHost::global();
    const QString before = host.localeCode();
    host.setLocaleCode(locale);
    host.setReducedMotion(true);
    std::array<QImage, 2> shots;
    for (int dark = 0; dark < 2; ++dark) {
        host.setDark(dark == 1);
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(360, 300);
        auto* page = new QWidget(&window);
        page->setGeometry(window.rect());
        page->setAutoFillBackground(true);
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, compact(&window).canvas);
        page->setPalette(pal);
        window.show();
        showCompactModal(&window, builder);
        QApplication::processEvents();
        shots[dark] = window.grab().toImage();
        QDir().mkpath(QStringLiteral(ORVIK_UI_ARTIFACTS_DIR));
        const QString suffix = locale == QLatin1String("en") ? QString() : QStringLiteral("-") + locale;
        shots[dark].save(QStringLiteral(ORVIK_UI_ARTIFACTS_DIR "/compact-modal-") + (dark ? "dark" : "light") + suffix +
                         ".png");
    }
    host.setDark(false);
    host.setReducedMotion(false);
    host.setLocaleCode(before);
    return shots;
}

TEST(DesignKitGallery, CompactModal) {
    const std::array<QImage, 2> shots = shootModal("en", [](OrvikOverlayRoute*) { return new CardBody; });
    EXPECT_FALSE(shots[0].isNull());
    EXPECT_NE(shots[0], shots[1]);
    // The scrim darkens the page around the card; the card keeps its own fill.
    EXPECT_NE(shots[0].pixelColor(5, 5), OrvikCompactTokens::light().canvas);
    EXPECT_EQ(shots[0].pixelColor(180, 150), OrvikCompactTokens::light().surface);
}

// The card of a running save: the built-in busy text follows the language in effect.
TEST(DesignKitGallery, CompactModalSwahili) {
    QString shown;
    const std::array<QImage, 2> shots = shootModal("sw", [&shown](OrvikOverlayRoute* route) {
        auto* card = new CardBody;
        const OrvikModalAction saving{.label = "Hifadhi", .busy = true};
        shown = saving.resolvedBusyLabel(route);
        auto* busy = new KitText(
            shown, [](const QWidget* w) { return orvikType(w).px(15).withWeight(600).withColor(compact(w).ink); },
            card);
        busy->setObjectName("modal.busy");
        busy->setGeometry(20, 60, 220, 40);
        return card;
    });
    EXPECT_EQ(shown, "Inahifadhi…");
    ASSERT_FALSE(shots[0].isNull());
    EXPECT_NE(shots[0], shots[1]);
    EXPECT_NE(shots[0].pixelColor(5, 5), OrvikCompactTokens::light().canvas);
    // The text is drawn on the card: its rows are not all the plain surface.
    bool inked = false;
    for (int y = 120; y < 180 && !inked; ++y)
        for (int x = 70; x < 290 && !inked; ++x)
            inked = shots[0].pixelColor(x, y) != OrvikCompactTokens::light().surface;
    EXPECT_TRUE(inked);
}

}  // namespace
