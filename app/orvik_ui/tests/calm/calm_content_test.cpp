#include "calm/calm_badge.hpp"
#include "calm/calm_checklist.hpp"
#include "calm/calm_code_boxes.hpp"
#include "orvik_ui/calm/calm_fact.hpp"
#include "calm/calm_list_row.hpp"
#include "orvik_ui/calm/calm_note.hpp"
#include "orvik_ui/calm/calm_person_card.hpp"
#include "orvik_ui/foundation/category_colors.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::calm;
using namespace orvik_ui::foundation;

namespace {

TEST(CalmNoteTest, TonesAndGivenIcon) {
    const OrvikCompactTokens& t = OrvikCompactTokens::light();
    struct Case {
        OrvikCalmNoteTone tone;
        std::optional<char32_t> icon;
        char32_t glyph;
        QColor text, iconColor;
        double iconSize;
        QMargins padding;
    };
    const Case cases[] = {
        {OrvikCalmNoteTone::info, std::nullopt, 0xE0F9, t.inkSoft, t.inkSoft, 17, {16, 12, 16, 12}},
        {OrvikCalmNoteTone::wait, std::nullopt, 0xE1AF, t.waitInk(), t.waitInk(), 17, {16, 12, 16, 12}},
        {OrvikCalmNoteTone::error, std::nullopt, 0xE193, t.ink, orvikCalmErrorRed(), 22, {20, 16, 20, 16}},
        {OrvikCalmNoteTone::error, 0xE0F5, 0xE0F5, t.ink, orvikCalmErrorRed(), 22, {20, 16, 20, 16}},
    };
    for (const Case& c : cases) {
        OrvikCalmNote note("Printer is offline.", c.tone, c.icon);
        EXPECT_EQ(note.glyph(), c.glyph) << toString(c.tone).toStdString();
        EXPECT_EQ(note.textColor(), c.text) << toString(c.tone).toStdString();
        EXPECT_EQ(note.iconColor(), c.iconColor) << toString(c.tone).toStdString();
        EXPECT_EQ(note.iconSize(), c.iconSize);
        EXPECT_EQ(note.padding(), c.padding);
    }
    OrvikCalmNote wait("Waiting", OrvikCalmNoteTone::wait);
    EXPECT_EQ(wait.fillColor(), t.waitTint());
    OrvikCalmNote longer("A much longer note that has to wrap onto a few lines in a narrow column of the screen.");
    EXPECT_GT(longer.heightForWidth(200), longer.heightForWidth(1000));
}

TEST(CalmChecklistTest, KeysMarksAndReducedMotion) {
    OrvikCalmChecklist empty({});
    EXPECT_TRUE(empty.findChildren<OrvikCalmCheckMark*>().isEmpty());
    OrvikCalmChecklist list({{"Copy data", OrvikCalmCheck::done},
                             {"Check", OrvikCalmCheck::done},
                             {"Sync", OrvikCalmCheck::working},
                             {"Open", OrvikCalmCheck::waiting},
                             {"Upload", OrvikCalmCheck::failed}});
    for (const char* key : {"calm.check.0.done", "calm.check.1.done", "calm.check.2.working", "calm.check.3.waiting",
                            "calm.check.4.failed"})
        EXPECT_NE(list.findChild<QWidget*>(key), nullptr) << key;
    auto* working = list.findChild<QWidget*>("calm.check.2.working")->findChild<OrvikCalmCheckMark*>();
    ASSERT_NE(working, nullptr);
    OrvikThemeHost::global().setReducedMotion(false);
    EXPECT_TRUE(working->spinning());
    OrvikThemeHost::global().setReducedMotion(true);
    EXPECT_FALSE(working->spinning());
    EXPECT_DOUBLE_EQ(working->ringSweep(), 0.7);
    OrvikThemeHost::global().setReducedMotion(false);
    EXPECT_EQ(toString(OrvikCalmCheck::failed), "OrvikCalmCheck.failed");
}

TEST(CalmBadgeTest, DoneWinsOverError) {
    const OrvikCompactTokens& t = OrvikCompactTokens::light();
    OrvikCalmBadge both(orvik_ui::icons::check, true, true);
    EXPECT_EQ(both.fillColor(), t.accent);
    EXPECT_EQ(both.iconColor(), QColor(Qt::white));
    OrvikCalmBadge error(orvik_ui::icons::x, false, true);
    EXPECT_EQ(error.fillColor(), t.badTint);
    EXPECT_EQ(error.iconColor(), orvikCalmErrorRed());
    OrvikCalmBadge plain(orvik_ui::icons::info);
    EXPECT_EQ(plain.fillColor(), OrvikCalm::tint(&plain));
    EXPECT_EQ(plain.iconColor(), t.ink);
}

TEST(CalmPersonCardTest, AvatarColoursAndTap) {
    const OrvikCompactTokens& t = OrvikCompactTokens::light();
    OrvikCalmPersonCard plain({.name = "Amina Juma", .initials = "AJ", .subtitle = "Cashier", .avatarSize = 64});
    EXPECT_EQ(plain.avatarFill(), t.inkTint);
    EXPECT_EQ(plain.initialsColor(), t.ink);
    EXPECT_EQ(plain.avatarDiameter(), 64);
    EXPECT_EQ(plain.borderColor().alpha(), 0);
    OrvikCalmPersonCard coloured(
        {.name = "B", .initials = "B", .subtitle = "Owner", .avatarColor = QColor(Qt::darkBlue)});
    EXPECT_EQ(coloured.initialsColor(), QColor(Qt::white));
    OrvikCalmPersonCard inked({.name = "B",
                               .initials = "B",
                               .subtitle = "Owner",
                               .avatarColor = QColor(Qt::yellow),
                               .avatarInk = QColor(Qt::black)});
    EXPECT_EQ(inked.initialsColor(), QColor(Qt::black));
    int taps = 0;
    OrvikCalmPersonCard tappable(
        {.name = "C", .initials = "C", .subtitle = "Clerk", .tag = QString("On shift"), .selected = true, .onTap = [&] {
             ++taps;
         }});
    EXPECT_EQ(tappable.borderColor(), t.accent);
    EXPECT_NE(tappable.findChild<QWidget*>("calm.person.tag"), nullptr);
    EXPECT_EQ(tappable.findChild<QWidget*>("calm.person.note"), nullptr);
    tappable.resize(tappable.sizeHint());
    QTest::mouseClick(tappable.pressable(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(CalmListRowTest, DisabledRowIsFadedAndInert) {
    int taps = 0;
    OrvikCalmListRow row("Printers", [&] { ++taps; });
    row.resize(300, 56);
    QTest::mouseClick(row.pressable(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_DOUBLE_EQ(row.drawnOpacity(), 1.0);
    EXPECT_GE(row.minimumHeight(), 56);
    OrvikCalmListRow off("Printers");
    EXPECT_DOUBLE_EQ(off.drawnOpacity(), 0.5);
    EXPECT_FALSE(off.pressable()->isInteractive());
}

TEST(CalmCodeBoxesTest, SizesCaretAndStates) {
    struct Case {
        double width, box, height;
    };
    for (const Case& c :
         {Case{400, 56, 64}, Case{200, 36, 64 * 36 / 56.0}, Case{386, 56, 64}, Case{290, 40, 64 * 40 / 56.0}}) {
        const QSizeF s = orvikCalmCodeBoxSize(c.width);
        EXPECT_DOUBLE_EQ(s.width(), c.box) << c.width;
        EXPECT_DOUBLE_EQ(s.height(), c.height) << c.width;
    }
    auto* field = new QLineEdit;
    OrvikCalmCodeBoxes boxes("123", field);
    boxes.setAttribute(Qt::WA_DontShowOnScreen);
    boxes.show();
    boxes.resize(400, boxes.heightForWidth(400));
    QApplication::processEvents();
    EXPECT_EQ(boxes.characterAt(0), "1");
    EXPECT_EQ(boxes.characterAt(2), "3");
    EXPECT_EQ(boxes.characterAt(4), "");
    EXPECT_EQ(boxes.caretIndex(), 3);
    EXPECT_EQ(boxes.boxBorder(3), compact(&boxes).accent);
    EXPECT_EQ(boxes.boxBorder(4).alpha(), 0);
    EXPECT_EQ(field->geometry(), boxes.rect()) << "the field lies over the whole view";
    ASSERT_NE(boxes.findChild<QWidget*>("calm.code.5"), nullptr);
    boxes.setCode("123456");
    EXPECT_EQ(boxes.caretIndex(), -1);
    boxes.setCode("12");
    boxes.setState(true, false);
    EXPECT_EQ(boxes.caretIndex(), -1);
    EXPECT_EQ(boxes.boxFill(), compact(&boxes).accentTint);
    boxes.setState(false, true);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(boxes.boxBorder(i), orvikCalmErrorRed());
    // At 200 wide the row is wider than the view.
    boxes.resize(200, boxes.heightForWidth(200));
    QApplication::processEvents();
    EXPECT_GT(boxes.findChild<QWidget*>("calm.code.5")->geometry().right(), 200);
}

TEST(DesignKitGallery, CalmContent) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(new OrvikCalmNote("Your data stays on this computer.", OrvikCalmNoteTone::info));
        column->addWidget(new OrvikCalmNote("Waiting for the other till to answer.", OrvikCalmNoteTone::wait));
        column->addWidget(new OrvikCalmNote("The code has expired.", OrvikCalmNoteTone::error));
        column->addWidget(new OrvikCalmFact("Workspace", "Duka la Amani"));
        column->addWidget(new OrvikCalmListRow("Printers", [] {}));
        column->addWidget(new OrvikCalmChecklist({{"Copy data", OrvikCalmCheck::done},
                                                  {"Check totals", OrvikCalmCheck::failed},
                                                  {"Open the till", OrvikCalmCheck::waiting}}));
        auto* row = new QHBoxLayout;
        row->addWidget(new OrvikCalmBadge(orvik_ui::icons::check, true));
        row->addWidget(new OrvikCalmBadge(orvik_ui::icons::x, false, true));
        row->addWidget(new OrvikCalmPersonCard({.name = "Amina Juma",
                                                .initials = "AJ",
                                                .subtitle = "Cashier",
                                                .note = QString("2 open sales"),
                                                .tag = QString("On shift"),
                                                .selected = true,
                                                .avatarSize = 64,
                                                .onTap = [] {}}));
        column->addLayout(row);
        column->addWidget(new OrvikCalmCodeBoxes("123", new QLineEdit));
        return w;
    };
    expectDistinctShots(shootFamily("calm-content", build, 440));
}

}  // namespace
