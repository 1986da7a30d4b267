#include "kit/kit_popover.hpp"
#include "controls/alert.hpp"
#include "controls/badge.hpp"
#include "orvik_ui/controls/button.hpp"
#include "controls/card.hpp"
#include "controls/checkbox.hpp"
#include "controls/separator.hpp"
#include "controls/spinner.hpp"
#include "controls/switch.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/kit/kit_text_field.hpp"
#include "orvik_ui/kit/kit_tooltip.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::controls;
using namespace orvik_ui::foundation;
using namespace orvik_ui::kit;

namespace {

void hover(QWidget* w) {
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QEnterEvent e(p, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &e);
}

template <class T>
T* shownIn(QWidget& page, T* w) {
    auto* l = page.layout() ? page.layout() : new QVBoxLayout(&page);
    l->addWidget(w);
    page.resize(400, 300);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.show();
    QApplication::processEvents();
    return w;
}

TEST(OrvikButtonTest, SizesByKitSize) {
    struct Case {
        KitButtonSize size;
        double padding, height;
    };
    const Case cases[] = {
        {KitButtonSize::small, 14, 34}, {KitButtonSize::medium, 18, 38}, {KitButtonSize::large, 22, 44}};
    for (const Case& c : cases) {
        OrvikButton b("Save", [] {}, {.size = c.size});
        EXPECT_EQ(b.horizontalPadding(), c.padding);
        EXPECT_EQ(b.buttonHeight(), c.height);
        EXPECT_EQ(b.sizeHint().height(), c.height);
        EXPECT_EQ(b.cornerRadius(), 999);
        EXPECT_EQ(*b.labelStyle().weight, 500);
        EXPECT_EQ(*b.labelStyle().size, 13);  // the interface style at every size
    }
    OrvikButton tall("Pay", [] {}, {.height = 56});
    EXPECT_EQ(tall.buttonHeight(), 56);
}

TEST(OrvikButtonTest, WithoutHandlerOrBusyIgnoresPresses) {
    QWidget page;
    int presses = 0;
    auto* none = shownIn(page, new OrvikButton("None", nullptr));
    auto* busy = shownIn(page, new OrvikButton("Busy", [&] { ++presses; }, {.busy = true}));
    auto* live = shownIn(page, new OrvikButton("Live", [&] { ++presses; }));
    none->setObjectName("none");
    busy->setObjectName("busy");
    live->setObjectName("live");
    EXPECT_FALSE(none->isEnabled());
    EXPECT_FALSE(busy->acceptsPresses());
    QTest::mouseClick(page.findChild<QWidget*>("none"), Qt::LeftButton);
    QTest::mouseClick(page.findChild<QWidget*>("busy"), Qt::LeftButton);
    busy->setFocus();
    QTest::keyClick(busy, Qt::Key_Space);
    EXPECT_EQ(presses, 0);
    QTest::mouseClick(page.findChild<QWidget*>("live"), Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    live->setFocus();
    QTest::keyClick(live, Qt::Key_Return);
    EXPECT_EQ(presses, 2);
}

TEST(OrvikButtonTest, OutlineFillAlternatesWithNestedCards) {
    GalleryPage page;
    auto* outerButton = new OrvikButton("Outer", [] {}, {.variant = KitButtonVariant::outline});
    auto* innerButton = new OrvikButton("Inner", [] {}, {.variant = KitButtonVariant::outline});
    auto* plainButton = new OrvikButton("Plain", [] {}, {.variant = KitButtonVariant::outline});
    auto* innerContent = new QWidget;
    (new QVBoxLayout(innerContent))->addWidget(innerButton);
    auto* innerCard = new OrvikCard({.content = innerContent});
    auto* outerContent = new QWidget;
    auto* ol = new QVBoxLayout(outerContent);
    ol->addWidget(outerButton);
    ol->addWidget(innerCard);
    auto* outerCard = new OrvikCard({.content = outerContent});
    auto* l = new QVBoxLayout(&page);
    l->addWidget(plainButton);
    l->addWidget(outerCard);
    const OrvikCompactTokens& t = compact(&page);
    EXPECT_EQ(plainButton->fillColor(), t.surface);
    EXPECT_EQ(outerCard->backgroundColor(), t.surface);
    EXPECT_EQ(outerButton->fillColor(), t.sunken);
    EXPECT_EQ(innerCard->backgroundColor(), t.sunken);
    EXPECT_EQ(innerButton->fillColor(), t.surface);
    EXPECT_EQ(outerButton->foregroundColor(), t.ink);
    EXPECT_EQ(outerCard->borderColor(), QColor(Qt::transparent));
}

TEST(OrvikButtonTest, HoverWashesSecondaryAndAccentFills) {
    QWidget page;
    auto* outline = shownIn(page, new OrvikButton("O", [] {}, {.variant = KitButtonVariant::outline}));
    auto* accent = shownIn(page, new OrvikButton("A", [] {}, {.accent = true}));
    const OrvikCompactTokens& t = compact(&page);
    EXPECT_EQ(accent->fillColor(), t.accent);
    hover(outline);
    hover(accent);
    EXPECT_EQ(outline->fillColor(), composite(t.inkTint, t.surface));
    EXPECT_EQ(accent->fillColor(), composite(withAlpha(t.ink, 0.12), t.accent));
    EXPECT_EQ(accent->foregroundColor().rgba(), 0xFFFFFFFFu);
}

TEST(OrvikButtonTest, PrimaryUsesTheKitColours) {
    OrvikButton b("Go", [] {});
    EXPECT_EQ(b.fillColor().rgba(), 0xFF0F2B47u);
    EXPECT_EQ(b.foregroundColor().rgba(), 0xFFFFFFFFu);
    OrvikThemeHost::global().setDark(true);
    EXPECT_EQ(b.fillColor().rgba(), 0xFFF2F5F7u);
    EXPECT_EQ(b.foregroundColor().rgba(), 0xFF0F2B47u);
    OrvikThemeHost::global().setDark(false);
}

TEST(OrvikButtonTest, FullWidthTakesTheRow) {
    QWidget page;
    auto* b = shownIn(page, new OrvikButton("Wide", [] {}, {.fullWidth = true}));
    auto* n = shownIn(page, new OrvikButton("Narrow", [] {}));
    EXPECT_GT(b->width(), 300);
    EXPECT_LT(n->width(), 200);
}

TEST(OrvikIconButtonTest, IconOnlyPillWithLabel) {
    int presses = 0;
    OrvikIconButton b(orvik_ui::icons::x, "Close", [&] { ++presses; });
    EXPECT_EQ(b.accessibleName(), "Close");
    EXPECT_EQ(b.sizeHint(), QSize(34, 34));
    EXPECT_EQ(b.fillColor(), QColor(Qt::transparent));  // ghost keeps the kit's colours
    b.click();
    EXPECT_EQ(presses, 1);
    OrvikIconButton outline(
        orvik_ui::icons::plus, "Add", [] {}, KitButtonVariant::outline);
    EXPECT_EQ(outline.fillColor(), compact(&outline).surface);
    OrvikIconButton disabled(orvik_ui::icons::plus, "Add", nullptr);
    EXPECT_FALSE(disabled.isEnabled());
}

TEST(OrvikSwitchTest, TapPassesTheNegatedValueAndTheOwnerMovesIt) {
    QWidget page;
    std::vector<bool> got;
    auto* s = shownIn(page, new OrvikSwitch(
                                false, [&](bool v) { got.push_back(v); }, "Sound"));
    s->setObjectName("sound");
    QTest::mouseClick(page.findChild<QWidget*>("sound"), Qt::LeftButton);
    ASSERT_EQ(got, std::vector<bool>{true});
    EXPECT_FALSE(s->value());  // unchanged until the owner passes it back
    EXPECT_EQ(s->knobPosition(), 0);
    s->setValue(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->knobPosition() > 0; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->knobPosition() >= 1; }, 1000));
    EXPECT_EQ(s->knobPosition(), 1);
    EXPECT_EQ(s->trackColor(), compact(s).accent);
    EXPECT_EQ(s->accessibleName(), "Sound");
}

TEST(OrvikSwitchTest, TheKnobFollowsTheMotionRule) {
    for (const bool reduced : {true, false}) {
        auto* s = new OrvikSwitch(
            false, [](bool) {}, "Sound");
        orvik_ui::foundation::OrvikMotionScope scope(reduced, s);
        scope.show();
        QApplication::processEvents();
        s->setValue(true);
        if (reduced) {
            EXPECT_EQ(s->knobPosition(), 1) << "reduced motion moves the knob at once";
        } else {
            EXPECT_LT(s->knobPosition(), 1) << "the knob slides";
            EXPECT_TRUE(QTest::qWaitFor([&] { return s->knobPosition() >= 1; }, 1000));
        }
        s->setValue(false);
        if (reduced) {
            EXPECT_EQ(s->knobPosition(), 0);
        }
    }
}

TEST(OrvikSwitchTest, WithoutHandlerIsDisabledAtFortyPercent) {
    OrvikSwitch s(true, nullptr, "Locked");
    EXPECT_FALSE(s.isEnabled());
    EXPECT_DOUBLE_EQ(s.trackOpacity(), 0.4);
    EXPECT_EQ(s.trackColor(), compact(&s).accent);
    OrvikSwitch off(
        false, [](bool) {}, "Off");
    EXPECT_EQ(off.trackColor(), compact(&off).inkFaint);
    EXPECT_DOUBLE_EQ(off.trackOpacity(), 1.0);
}

TEST(OrvikCheckboxTest, HandlerGetsTheOppositeAndNoHandlerIgnoresTaps) {
    QWidget page;
    std::vector<bool> got;
    auto* live =
        shownIn(page, new OrvikCheckbox(true, "Print", QString("Also the copy"), [&](bool v) { got.push_back(v); }));
    auto* dead = shownIn(page, new OrvikCheckbox(true, "Fixed", std::nullopt, nullptr));
    live->setObjectName("live");
    dead->setObjectName("dead");
    QTest::mouseClick(page.findChild<QWidget*>("live"), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(page.findChild<QWidget*>("dead"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(got, std::vector<bool>{false});
    EXPECT_TRUE(dead->value());
    EXPECT_TRUE(dead->isChecked());
    EXPECT_FALSE(dead->isEnabled());
    EXPECT_EQ(live->accessibleDescription(), "Also the copy");
}

TEST(OrvikAlertTest, TrailingViewKeepsTheDescriptionUnderTheTitle) {
    GalleryPage page;
    auto* trailing = new OrvikButton("Fix", [] {}, {.variant = KitButtonVariant::outline});
    auto* alert = new OrvikAlert({.title = "Printer offline",
                                  .description = QString("Receipts wait in the queue until it is back."),
                                  .variant = KitAlertVariant::warning,
                                  .trailing = trailing});
    renderWidget(&page, 480);
    (new QVBoxLayout(&page))->addWidget(alert);
    renderWidget(&page, 480);
    auto* title = alert->findChild<QWidget*>("kit.alert.title");
    auto* desc = alert->findChild<QWidget*>("kit.alert.description");
    ASSERT_TRUE(title && desc);
    const QRect t = title->geometry(), d = desc->geometry();
    EXPECT_GE(d.top(), t.bottom());
    EXPECT_EQ(d.left(), t.left());
    const QRect tr = trailing->geometry();
    EXPECT_GT(tr.left(), d.right());
}

TEST(OrvikAlertTest, WithoutTrailingUsesTheKitLayout) {
    OrvikAlert alert({.title = "Saved", .description = QString("All good"), .variant = KitAlertVariant::success});
    EXPECT_NE(alert.findChild<QWidget*>("kit.alert.description"), nullptr);
    EXPECT_EQ(alert.findChild<QWidget*>("orvik.alert.row"), nullptr);
    EXPECT_EQ(alert.accentColor(), orvik(&alert).colors.successForeground);
}

TEST(SmallControls, BadgeSeparatorSpinner) {
    OrvikBadge badge("3 due", KitBadgeVariant::destructive);
    EXPECT_EQ(badge.badgeSize(), KitBadgeSize::small);
    EXPECT_EQ(badge.sizeHint().height(), 20);
    EXPECT_EQ(badge.fillColor(), compact(&badge).bad);
    OrvikSeparator sep;
    EXPECT_EQ(sep.height(), 1);
    EXPECT_EQ(sep.lineColor(), compact(&sep).line);
    EXPECT_TRUE(sep.accessibleName().isEmpty());
    OrvikSpinner spin;
    EXPECT_EQ(spin.size(), QSize(18, 18));
    EXPECT_EQ(spin.accessibleName(), "Loading");
}

TEST(KitExtras, TextFieldPopoverAndTooltip) {
    QWidget page;
    auto* field = shownIn(page, new KitTextField);
    field->setHint("Search products");
    field->setFieldSize(KitFieldSize::small);
    EXPECT_EQ(field->height(), 34);
    QTest::keyClicks(field->editor(), "rice");
    EXPECT_EQ(field->editor()->text(), "rice");
    EXPECT_EQ(field->editor()->placeholderText(), "Search products");

    auto* anchor = shownIn(page, new OrvikButton("More", [] {}));
    auto* pop = new KitPopover(new KitText("Inside", [](const QWidget* w) { return orvik(w).textStyles[1]; }));
    QSignalSpy closed(pop, &KitPopover::closed);
    pop->showBelow(anchor);
    EXPECT_TRUE(pop->isVisible());
    pop->hide();
    EXPECT_EQ(closed.count(), 1);
    delete pop;

    KitTooltip* tip = KitTooltip::attach(anchor, "Shows more actions");
    EXPECT_EQ(anchor->accessibleDescription(), "Shows more actions");
    tip->showNow();
    EXPECT_TRUE(tip->isShowing());
    QTest::mousePress(anchor, Qt::LeftButton);
    QTest::mouseRelease(anchor, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(tip->isShowing());
}

TEST(DesignKitGallery, BasicControls) {
    auto build = [] {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->setSpacing(10);
        auto* row = new QHBoxLayout;
        row->addWidget(new OrvikButton("Save", [] {}));
        row->addWidget(new OrvikButton("Cancel", [] {}, {.variant = KitButtonVariant::outline}));
        row->addWidget(new OrvikButton("Charge", [] {}, {.leadingIcon = orvik_ui::icons::check, .accent = true}));
        row->addWidget(new OrvikButton("Delete", [] {}, {.variant = KitButtonVariant::destructive}));
        row->addWidget(new OrvikButton("Busy", [] {}, {.busy = true}));
        row->addWidget(new OrvikButton("Off", nullptr));
        row->addWidget(new OrvikIconButton(
            orvik_ui::icons::x, "Close", [] {}, KitButtonVariant::outline));
        row->addStretch(1);
        col->addLayout(row);
        auto* row2 = new QHBoxLayout;
        row2->addWidget(new OrvikBadge("Paid", KitBadgeVariant::secondary));
        row2->addWidget(new OrvikBadge("Draft", KitBadgeVariant::outline));
        row2->addWidget(new OrvikBadge("Overdue", KitBadgeVariant::destructive));
        row2->addWidget(new OrvikSwitch(
            true, [](bool) {}, "On"));
        row2->addWidget(new OrvikSwitch(
            false, [](bool) {}, "Off"));
        row2->addWidget(new OrvikSpinner);
        row2->addWidget(new OrvikCheckbox(true, "Print receipt", QString("After every sale"), [](bool) {}));
        row2->addStretch(1);
        col->addLayout(row2);
        col->addWidget(new OrvikSeparator);
        auto* inner = new QWidget;
        auto* il = new QVBoxLayout(inner);
        il->addWidget(new OrvikButton("Outline on a card", [] {}, {.variant = KitButtonVariant::outline}));
        il->addWidget(new OrvikCard(
            {.title = QString("Nested card"),
             .content = new OrvikButton("Outline in nested", [] {}, {.variant = KitButtonVariant::outline})}));
        col->addWidget(new OrvikCard({.title = QString("Today"),
                                      .description = QString("Sales and payments since opening."),
                                      .content = inner}));
        col->addWidget(
            new OrvikAlert({.title = "Printer offline",
                            .description = QString("Receipts wait in the queue."),
                            .variant = KitAlertVariant::warning,
                            .trailing = new OrvikButton("Retry", [] {}, {.variant = KitButtonVariant::outline})}));
        col->addWidget(new OrvikAlert({.title = "Backup finished",
                                       .description = QString("Saved to this device."),
                                       .variant = KitAlertVariant::success}));
        auto* field = new KitTextField;
        field->setHint("Search");
        col->addWidget(field);
        return w;
    };
    expectDistinctShots(shootFamily("basic-controls", build, 760));
}

}  // namespace
