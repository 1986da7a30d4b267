#include "above_keyboard/above_keyboard.hpp"
#include "orvik_ui/foundation/scopes.hpp"

#include <gtest/gtest.h>

#include <QApplication>

using orvik_ui::above_keyboard::AboveKeyboard;
using orvik_ui::foundation::OrvikScope;

namespace {

TEST(AboveKeyboardArea, PadsByTheKeyboardAndHidesTheInsetBelow) {
    for (double keyboard : {0.0, 300.0}) {
        auto* content = new QWidget;
        auto* inner = new QWidget(content);
        auto* area = new AboveKeyboard(content);
        OrvikScope screen("orvikKeyboardInset", keyboard, area);
        screen.setAttribute(Qt::WA_DontShowOnScreen);
        screen.resize(400, 800);
        screen.show();
        QApplication::processEvents();
        EXPECT_EQ(area->padding(), keyboard);
        // The child's bottom sits the keyboard's height higher.
        EXPECT_EQ(content->geometry().bottom() + 1, 800 - static_cast<int>(keyboard));
        EXPECT_EQ(AboveKeyboard::keyboardInsetOf(inner), 0);
        EXPECT_EQ(AboveKeyboard::keyboardInsetOf(&screen), keyboard);
        // The keyboard closing gives the space back.
        screen.setValue(0.0);
        QApplication::processEvents();
        EXPECT_EQ(content->geometry().bottom() + 1, 800);
    }
}

}  // namespace
