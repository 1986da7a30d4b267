#include "orvik_ui/calm/calm_sheet.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace orvik_ui::calm;
using namespace orvik_ui::foundation;

namespace {

class CalmSheetTest : public ::testing::Test {
  protected:
    void SetUp() override { OrvikThemeHost::global().setReducedMotion(true); }
    void TearDown() override {
        delete window_;
        OrvikThemeHost::global().setReducedMotion(false);
    }
    QWidget* window(int w, int h) {
        window_ = new QWidget;
        window_->setAttribute(Qt::WA_DontShowOnScreen);
        window_->resize(w, h);
        window_->show();
        QApplication::processEvents();
        return window_;
    }
    static QWidget* sheet(std::optional<bool> docked = std::nullopt) {
        return new OrvikCalmSheet({.title = "Sign out?",
                                   .message = QString("The till stays locked until someone signs in."),
                                   .actions = {new QPushButton("Sign out"), new QPushButton("Cancel")},
                                   .docked = docked});
    }
    QWidget* window_ = nullptr;
};

TEST_F(CalmSheetTest, DockedOnNarrowWindowsFloatingOnWide) {
    struct Case {
        int width;
        std::optional<bool> docked;
        bool isDocked;
        QMargins padding;
        bool bottomAligned;
    };
    const Case cases[] = {
        {599, std::nullopt, true, {24, 28, 24, 20}, true},
        {600, std::nullopt, false, {48, 40, 48, 28}, false},
        {400, false, false, {24, 28, 24, 28}, true},
        {900, true, true, {48, 40, 48, 20}, false},
    };
    for (const Case& c : cases) {
        QWidget* host = window(c.width, 800);
        OrvikCalmSheetRoute* route = showOrvikCalmSheet(host, [&] { return sheet(c.docked); });
        auto* panel = route->backdrop()->findChild<OrvikCalmSheet*>("calm.sheet");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->isDocked(), c.isDocked) << c.width;
        EXPECT_EQ(panel->padding(), c.padding) << c.width;
        const QRect r = panel->geometry();
        if (c.bottomAligned) {
            EXPECT_EQ(r.bottom(), 799) << c.width;
        } else {
            EXPECT_GE(r.top(), 16);
            EXPECT_NEAR(r.center().y(), 400, 1) << c.width;
        }
        EXPECT_LE(r.width(), 600);
        route->close();
        delete window_;
        window_ = nullptr;
    }
}

TEST_F(CalmSheetTest, ScrimTapClosesOnlyWhenDismissible) {
    QWidget* host = window(900, 700);
    std::vector<std::optional<QVariant>> results;
    OrvikCalmSheetRoute* fixed = showOrvikCalmSheet(
        host, [] { return sheet(); }, [&](std::optional<QVariant> r) { results.push_back(r); }, false);
    QTest::mouseClick(fixed->backdrop(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(fixed->isOpen());
    EXPECT_TRUE(results.empty());
    fixed->close(QVariant(42));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->toInt(), 42);

    OrvikCalmSheetRoute* open = showOrvikCalmSheet(
        host, [] { return sheet(); }, [&](std::optional<QVariant> r) { results.push_back(r); });
    auto* backdrop = open->backdrop();
    EXPECT_EQ(backdrop->scrimColor(), QColor::fromRgba(0x2E0F2B47));
    // A tap on the panel itself does not dismiss.
    QTest::mouseClick(backdrop, Qt::LeftButton, {}, backdrop->childRect().center());
    EXPECT_EQ(results.size(), 1u);
    QTest::mouseClick(backdrop, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].has_value());
}

TEST_F(CalmSheetTest, ActionsStayOutsideTheScrollingPart) {
    QWidget* host = window(900, 400);
    std::vector<QWidget*> rows;
    for (int i = 0; i < 30; ++i) rows.push_back(new QPushButton(QString("Row %1").arg(i)));
    auto* action = new QPushButton("Done");
    action->setObjectName("done");
    OrvikCalmSheetRoute* route = showOrvikCalmSheet(
        host, [&] { return new OrvikCalmSheet({.title = "Choose", .children = rows, .actions = {action}}); });
    auto* panel = route->backdrop()->findChild<OrvikCalmSheet*>();
    QApplication::processEvents();
    EXPECT_LE(panel->height(), 400 - 32);
    EXPECT_FALSE(panel->scrollPart()->isAncestorOf(action));
    EXPECT_TRUE(action->isVisible());
    EXPECT_GT(panel->scrollPart()->verticalScrollBar()->maximum(), 0);
    route->close();
}

TEST_F(CalmSheetTest, MotionFadesAndGrowsUnlessReduced) {
    QWidget* host = window(900, 700);
    OrvikCalmSheetRoute* still = showOrvikCalmSheet(host, [] { return sheet(); });
    EXPECT_EQ(still->fade(), 1.0);
    EXPECT_EQ(still->backdrop()->findChild<OrvikCalmSheet*>()->arrival(), 1.0);
    still->close();
    OrvikThemeHost::global().setReducedMotion(false);
    OrvikCalmSheetRoute* moving = showOrvikCalmSheet(host, [] { return sheet(); });
    QApplication::processEvents();
    EXPECT_LT(moving->fade(), 1.0);
    EXPECT_LT(moving->backdrop()->findChild<OrvikCalmSheet*>()->arrival(), 1.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return moving->fade() == 1.0; }, 2000));
    moving->close();
}

TEST(DesignKitGallery, CalmSheet) {
    QImage shots[2];
    for (int dark = 0; dark < 2; ++dark) {
        OrvikThemeHost::global().setReducedMotion(true);
        OrvikThemeHost::global().setDark(dark == 1);
        QWidget host;
        host.setAttribute(Qt::WA_DontShowOnScreen);
        host.resize(800, 560);
        host.show();
        OrvikCalmSheetRoute* route = showOrvikCalmSheet(&host, [] {
            return new OrvikCalmSheet({.title = "Sign out?",
                                       .message = QString("The till stays locked until someone signs in."),
                                       .actions = {new QPushButton("Sign out"), new QPushButton("Cancel")}});
        });
        QApplication::processEvents();
        shots[dark] = host.grab().toImage();
        QDir().mkpath(QStringLiteral(ORVIK_UI_ARTIFACTS_DIR));
        EXPECT_TRUE(shots[dark].save(QStringLiteral(ORVIK_UI_ARTIFACTS_DIR "/calm-sheet-") + (dark ? "dark" : "light") +
                                     ".png"));
        route->close();
    }
    EXPECT_NE(shots[0], shots[1]);
    OrvikThemeHost::global().setDark(false);
    OrvikThemeHost::global().setReducedMotion(false);
}

}  // namespace
