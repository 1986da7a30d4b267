#include "compact/compact_numpad.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::compact;
using namespace orvik_ui::motion;

namespace {

struct PadStage {
    QWidget window;
    QString typed;
    int backspaces = 0, clears = 0, zeros = 0;
    CompactNumpad* pad;
    PadStage(bool clear, bool triple) {
        CompactNumpadOptions o;
        o.onDigit = [this](const QString& d) { typed += d; };
        o.onBackspace = [this] { ++backspaces; };
        if (clear) o.onClear = [this] { ++clears; };
        if (triple) o.onTripleZero = [this] { ++zeros; };
        pad = new CompactNumpad(o);
        (new QVBoxLayout(&window))->addWidget(pad);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(320, 300);
        window.show();
        QApplication::processEvents();
    }
    void press(const char* name) {
        auto* k = window.findChild<OrvikPressable*>(QStringLiteral("numpad.") + name);
        ASSERT_NE(k, nullptr) << name;
        QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(10, 10));
    }
};

TEST(Numpad, BottomRowByCallbacks) {
    EXPECT_EQ(PadStage(false, false).pad->bottomRow(), (QStringList{"", "0", "Backspace"}));
    EXPECT_EQ(PadStage(false, true).pad->bottomRow(), (QStringList{"Triple zero", "0", "Backspace"}));
    EXPECT_EQ(PadStage(true, false).pad->bottomRow(), (QStringList{"Clear", "0", "Backspace"}));
    EXPECT_EQ(PadStage(true, true).pad->bottomRow(), (QStringList{"Clear", "0", "Triple zero"}));
}

TEST(Numpad, KeysReportToTheScreen) {
    PadStage s(true, true);
    s.press("1");
    s.press("0");
    s.press("9");
    s.press("Triple zero");
    s.press("Clear");
    EXPECT_EQ(s.typed, "109");
    EXPECT_EQ(s.zeros, 1);
    EXPECT_EQ(s.clears, 1);
    EXPECT_EQ(s.window.findChild<QWidget*>("numpad.Backspace"), nullptr);
    PadStage plain(false, false);
    plain.press("Backspace");
    EXPECT_EQ(plain.backspaces, 1);
    // Zero stays in the middle column.
    EXPECT_GT(plain.window.findChild<QWidget*>("numpad.0")->x(), plain.window.findChild<QWidget*>("numpad.7")->x());
    EXPECT_EQ(plain.window.findChild<QWidget*>("numpad.0")->x(), plain.window.findChild<QWidget*>("numpad.8")->x());
}

TEST(DesignKitGallery, Numpad) {
    auto build = [] {
        CompactNumpadOptions o;
        o.onDigit = [](const QString&) {};
        o.onBackspace = [] {};
        o.onClear = [] {};
        o.keyHeight = 52;
        return static_cast<QWidget*>(new CompactNumpad(o));
    };
    expectDistinctShots(shootFamily("numpad", build, 300));
}

}  // namespace
