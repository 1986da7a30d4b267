#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/form_overlay/overlay_frame.hpp"
#include "menu/choice_menu.hpp"
#include "menu/orvik_menu.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "form_overlay/overlay_stage.hpp"
#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <QLabel>

using namespace orvik_ui::menu;

namespace {

TEST(ChoiceMenuPlacement, BelowAboveAndClamped) {
    const QSizeF screen(1000, 700), card(300, 200);
    struct Case {
        QRectF anchor;
        bool alignRight;
        QPointF expected;
    };
    const Case cases[] = {
        {{100, 100, 80, 30}, false, {100, 136}},  // below, left edges aligned
        {{100, 100, 80, 30}, true, {8, 136}},     // right edges aligned, pushed in from the left
        {{500, 100, 80, 30}, true, {280, 136}},
        {{100, 600, 80, 30}, false, {100, 394}},  // opens upward near the bottom
        {{900, 100, 80, 30}, false, {692, 136}},  // pushed left to keep 8 from the edge
        {{100, 5, 80, 690}, false, {100, 8}},     // neither fits: clamped to the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(orvikMenuCardPosition(screen, card, c.anchor, c.alignRight), c.expected)
            << c.anchor.x() << "," << c.anchor.y();
    // A card wider than the screen stays at 8.
    EXPECT_EQ(orvikMenuCardPosition(QSizeF(200, 700), card, QRectF(50, 50, 10, 10), false).x(), 8);
}

std::vector<OrvikMenuChoice> tileChoices() {
    return {{.value = "small", .label = "Small tile", .icon = 0xE13D},
            {.value = "large", .label = "Large tile", .selected = true},
            {.value = "remove",
             .label = "Remove",
             .detail = QString("From this layout"),
             .destructive = true,
             .dividerBefore = true,
             .key = "tile.remove"}};
}

TEST(ChoiceMenu, ChoosesByClickOrKeyboardAndDismissesToNothing) {
    enum class How { click, keys, outside, escape };
    for (How how : {How::click, How::keys, How::outside, How::escape}) {
        OverlayStage stage(1000, 700);
        std::optional<std::optional<QVariant>> answer;
        showOrvikMenu(&stage.window, QRectF(100, 100, 80, 30), tileChoices(), {.caption = QString("Tile size")},
                      [&](std::optional<QVariant> v) { answer = v; });
        QApplication::processEvents();
        auto* card = stage.window.findChild<OrvikMenuCard*>("orvik.menu");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->width(), 300);
        EXPECT_EQ(card->pos(), QPoint(100, 136));
        EXPECT_EQ(card->findChild<orvik_ui::kit::KitText*>("orvik.menu.caption")->text(), "TILE SIZE");
        // Rows carry their keys; a choice without one is keyed by its value.
        ASSERT_NE(card->findChild<QWidget*>("orvik.menu.small"), nullptr);
        ASSERT_NE(card->findChild<QWidget*>("tile.remove"), nullptr);
        EXPECT_GE(card->findChild<QWidget*>("orvik.menu.small")->height(), 48);
        switch (how) {
            case How::click:
                QTest::mouseClick(card->findChild<QWidget*>("tile.remove"), Qt::LeftButton);
                break;
            case How::keys: {
                auto* first = card->findChild<QWidget*>("orvik.menu.small");
                QTest::keyClick(first, Qt::Key_Down);
                QTest::keyClick(card->findChild<QWidget*>("orvik.menu.large"), Qt::Key_Return);
                break;
            }
            case How::outside:
                QTest::mouseClick(stage.window.findChild<QWidget*>("orvik.menu.route"), Qt::LeftButton, {},
                                  QPoint(900, 600));
                break;
            case How::escape:
                QTest::keyClick(stage.window.findChild<QWidget*>("orvik.menu.route"), Qt::Key_Escape);
                break;
        }
        OverlayStage::settle();
        ASSERT_TRUE(answer.has_value());
        switch (how) {
            case How::click:
                EXPECT_EQ(answer->value().toString(), "remove");
                break;
            case How::keys:
                EXPECT_EQ(answer->value().toString(), "large");
                break;
            default:
                EXPECT_FALSE(answer->has_value());
        }
        EXPECT_EQ(stage.window.findChild<QWidget*>("orvik.menu.route"), nullptr);
    }
}

TEST(ChoiceMenu, TallCardScrollsAndFadeFollowsMotion) {
    std::vector<OrvikMenuChoice> many;
    for (int i = 0; i < 30; ++i) many.push_back({.value = i, .label = QString("Customer %1").arg(i)});
    {
        OverlayStage stage(1000, 400);
        showOrvikMenu(&stage.window, QRectF(10, 10, 50, 20), many, {}, {});
        QApplication::processEvents();
        auto* card = stage.window.findChild<OrvikMenuCard*>("orvik.menu");
        EXPECT_LE(card->height(), 400 - 32);
        EXPECT_TRUE(card->scrolls());
        // Reduced motion: fully shown at once.
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(card->graphicsEffect());
        EXPECT_EQ(fade->opacity(), 1);
    }
    OverlayStage animated(1000, 700, /*reduced=*/false);
    showOrvikMenu(&animated.window, QRectF(10, 10, 50, 20), tileChoices(), {}, {});
    auto* card = animated.window.findChild<OrvikMenuCard*>("orvik.menu");
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(card->graphicsEffect());
    EXPECT_LT(fade->opacity(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fade->opacity() >= 1; }, 1000));
}

TEST(ChoiceMenu, CompactWindowsGetASideSheetWithRoomyRows) {
    OverlayStage stage(390, 700);
    std::optional<QVariant> answer;
    showOrvikMenu(&stage.window, QRectF(10, 10, 50, 20), tileChoices(), {.caption = QString("Tile size")},
                  [&](std::optional<QVariant> v) { answer = v; });
    OverlayStage::settle();
    ASSERT_NE(stage.top(), nullptr);
    EXPECT_EQ(stage.inTop<orvik_ui::kit::KitText>("orvik.dialog.title")->text(), "Tile size");
    EXPECT_EQ(stage.inTop("orvik.modal.footer"), nullptr);
    EXPECT_EQ(stage.inTop("orvik.dialog.cancel"), nullptr);
    auto* row = stage.inTop("orvik.menu.small");
    ASSERT_NE(row, nullptr);
    EXPECT_GE(row->height(), 56);
    QTest::mouseClick(row, Qt::LeftButton);
    OverlayStage::settle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->toString(), "small");
    EXPECT_EQ(stage.openCount(), 0);
}

TEST(ActionMenu, PickClosesFirstKeepsOpenStaysDisabledDoesNothing) {
    OverlayStage stage(800, 600, true, /*active=*/true);
    ASSERT_TRUE(stage.activated);
    std::vector<QString> log;
    OrvikMenu* menu = nullptr;
    auto isOpenNow = [&] { return menu && menu->isOpen(); };
    std::vector<OrvikMenuItem> items{
        {.label = "Duplicate",
         .action = [&] { log.push_back(isOpenNow() ? "dup-open" : "dup-closed"); },
         .key = "menu.duplicate"},
        {.label = "Pin",
         .action = [&] { log.push_back(isOpenNow() ? "pin-open" : "pin-closed"); },
         .keepsOpen = true,
         .key = "menu.pin"},
        {.label = "Archive", .action = [&] { log.push_back("archive"); }, .enabled = false, .key = "menu.archive"}};
    auto* trigger = new orvik_ui::controls::OrvikButton("More", [] {});
    trigger->setObjectName("chrome.more");
    menu = new OrvikMenu(items, trigger, {.align = OrvikMenuAlign::start}, &stage.window);
    menu->move(20, 20);
    menu->show();
    QApplication::processEvents();

    trigger->setFocus();
    QTest::keyClick(trigger, Qt::Key_Down);
    ASSERT_TRUE(menu->isOpen());
    auto* popover = menu->popover();
    auto* pin = popover->findChild<QWidget*>("menu.pin");
    QTest::mouseClick(pin, Qt::LeftButton);
    EXPECT_TRUE(menu->isOpen());
    auto* archive = popover->findChild<QWidget*>("menu.archive");
    QTest::mouseClick(archive, Qt::LeftButton);
    QTest::keyClick(archive, Qt::Key_Return);
    QTest::keyClick(archive, Qt::Key_Space);
    EXPECT_EQ(archive->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(menu->isOpen());
    // Arrow keys move between enabled rows; Enter runs the focused one after closing.
    auto* duplicate = popover->findChild<QWidget*>("menu.duplicate");
    duplicate->setFocus();
    QTest::keyClick(duplicate, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), pin);
    QTest::keyClick(pin, Qt::Key_Down);  // skips the disabled row and wraps
    EXPECT_EQ(QApplication::focusWidget(), duplicate);
    QTest::keyClick(duplicate, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(log, (std::vector<QString>{"pin-open", "dup-closed"}));
    // Clicking the trigger opens it again.
    QTest::mouseClick(trigger, Qt::LeftButton);
    EXPECT_TRUE(menu->isOpen());
    menu->close();
    EXPECT_FALSE(menu->isOpen());
}

TEST(ActionMenu, ProviderAtEveryOpeningInnerViewsKeyAndEndAlignment) {
    OverlayStage stage(800, 600, true, /*active=*/true);
    int asked = 0;
    // A plain view with a label inside: the click lands on the label.
    auto* trigger = new QWidget;
    trigger->setFixedSize(120, 34);
    auto* inner = new QLabel("More", trigger);
    inner->setGeometry(10, 5, 60, 20);
    auto* menu = new OrvikMenu({}, trigger, {.key = "menu.more", .align = OrvikMenuAlign::end}, &stage.window);
    menu->setItemsProvider([&] {
        ++asked;
        return std::vector<OrvikMenuItem>{
            {.label = QString("Entry %1").arg(asked), .action = [] {}, .key = "menu.entry"}};
    });
    menu->move(600, 20);
    menu->show();
    QApplication::processEvents();
    EXPECT_EQ(stage.window.findChild<OrvikMenu*>("menu.more"), menu);
    EXPECT_EQ(asked, 0) << "nothing is asked before the menu opens";

    QTest::mouseClick(inner, Qt::LeftButton);
    ASSERT_TRUE(menu->isOpen());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(menu->popover()->findChild<OrvikMenuRow*>("menu.entry")->item().label, "Entry 1");
    const int triggerRight = trigger->mapToGlobal(QPoint(trigger->width(), 0)).x();
    EXPECT_EQ(menu->popover()->x() + menu->popover()->width(), triggerRight + 8)
        << "the list's end (inside its 8 of shadow) lines up with the trigger's end";
    menu->close();
    EXPECT_FALSE(menu->isOpen());

    QTest::keyClick(trigger, Qt::Key_Space);
    ASSERT_TRUE(menu->isOpen());
    EXPECT_EQ(asked, 2) << "asked again at the next opening";
    EXPECT_EQ(menu->popover()->findChild<OrvikMenuRow*>("menu.entry")->item().label, "Entry 2");
    menu->close();

    menu->setEnabled(false);
    QTest::mouseClick(inner, Qt::LeftButton);
    EXPECT_FALSE(menu->isOpen()) << "a disabled menu does not open";
    EXPECT_EQ(asked, 2);
}

TEST(MenuGallery, ChoiceCard) {
    orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(true);
    for (const char* locale : {"en", "sw"}) {
        const bool sw = QString(locale) == "sw";
        auto build = [&] {
            auto* screen = new QWidget;
            screen->setFixedSize(608, 300);
            std::vector<OrvikMenuChoice> choices{
                {.value = "small", .label = sw ? "Kigae kidogo" : "Small tile", .icon = 0xE13D},
                {.value = "large", .label = sw ? "Kigae kikubwa" : "Large tile", .selected = true},
                {.value = "remove",
                 .label = sw ? "Ondoa" : "Remove",
                 .detail = sw ? QString("Kutoka mpangilio huu") : QString("From this layout"),
                 .destructive = true,
                 .dividerBefore = true}};
            showOrvikMenu(screen, QRectF(16, 8, 100, 30), choices,
                          {.caption = sw ? QString("Ukubwa wa kigae") : QString("Tile size")}, {});
            return screen;
        };
        expectDistinctShots(shootFamily("menu-choice-card", build, 640, locale));
    }
    orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(false);
}

}  // namespace
