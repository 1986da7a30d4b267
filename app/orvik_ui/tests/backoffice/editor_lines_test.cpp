#include "backoffice/editor_lines/editor_lines.hpp"
#include "backoffice/editor_lines/sideways_below.hpp"
#include "orvik_ui/components/sheets.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "form_overlay/overlay_stage.hpp"
#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;

namespace {

OrvikEditorLineHeaderTexts editorHeaderTexts() {
    return {.product = "Product", .quantity = "Qty", .price = "Price", .total = "Line total", .unit = "Sold by"};
}

struct EditorLineLog {
    std::vector<QString> calls;
};

OrvikEditorLine* editorLine(EditorLineLog& log, const QString& key, bool first, bool last, bool removable = true) {
    return new OrvikEditorLine(
        {.key = key,
         .unitControl = new QLineEdit("Piece"),
         .unitNote = QString("2 pieces"),
         .title = "Maziwa fresh 500ml",
         .subtitle = "SKU 1002",
         .monogram = "MF",
         .quantityControl = new QLineEdit("2"),
         .price = "TSh 1,500",
         .total = "TSh 3,000",
         .onRemove = removable ? std::function<void()>([&log, key] { log.calls.push_back(key + ":remove"); })
                               : std::function<void()>(),
         .onMoveUp =
             first ? std::function<void()>() : std::function<void()>([&log, key] { log.calls.push_back(key + ":up"); }),
         .onMoveDown = last ? std::function<void()>()
                            : std::function<void()>([&log, key] { log.calls.push_back(key + ":down"); })});
}

TEST(EditorLines, MinimumWidthRule) {
    EXPECT_EQ(orvikEditorLinesMinWidth({116, 142, 108, 30}, 146.0), 864);
    EXPECT_EQ(orvikEditorLinesMinWidth(), 704);
}

TEST(SidewaysBelow, ScrollsBelowTheMinimumAndFadesTheHiddenSide) {
    auto* child = new QWidget;
    new QVBoxLayout(child);
    child->setMinimumHeight(100);
    OrvikSidewaysBelow sideways(864, child);
    sideways.setAttribute(Qt::WA_DontShowOnScreen);
    sideways.resize(600, 140);
    sideways.show();
    QApplication::processEvents();
    ASSERT_TRUE(sideways.scrolls());
    EXPECT_EQ(sideways.scroller()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_GE(child->width(), 864);
    // At the far left only the right edge fades.
    EXPECT_EQ(sideways.fadeAlphas(), (std::array<double, 4>{1, 1, 1, 0}));
    EXPECT_DOUBLE_EQ(sideways.fadeStop(), 36.0 / 600);
    sideways.scroller()->horizontalScrollBar()->setValue(sideways.scroller()->horizontalScrollBar()->maximum());
    EXPECT_EQ(sideways.fadeAlphas(), (std::array<double, 4>{0, 1, 1, 1}));
    sideways.resize(900, 140);
    QApplication::processEvents();
    EXPECT_FALSE(sideways.scrolls());
    EXPECT_EQ(sideways.scroller()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(child->width(), 900);
    EXPECT_EQ(sideways.fadeAlphas(), (std::array<double, 4>{1, 1, 1, 1}));
}

TEST(EditorLine, AltArrowsMoveOnlyWithoutOtherModifiers) {
    OverlayStage stage(1000, 600, true, /*active=*/true);
    ASSERT_TRUE(stage.activated);
    EditorLineLog log;
    auto* first = editorLine(log, "line.1", true, false);
    auto* third = editorLine(log, "line.3", false, true);
    auto* column = new QWidget(&stage.window);
    auto* l = new QVBoxLayout(column);
    l->addWidget(first);
    l->addWidget(third);
    column->resize(1000, 200);
    column->show();
    QApplication::processEvents();
    auto* qty = third->findChild<QLineEdit*>();
    qty->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(third->focusedInside());
    EXPECT_TRUE(third->movePairShown());
    QTest::keyClick(qty, Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(log.calls.empty());
    QTest::keyClick(qty, Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(qty, Qt::Key_Down, Qt::AltModifier);  // the last line cannot move down
    EXPECT_EQ(log.calls, std::vector<QString>{"line.3:up"});
    // The first line: only move-down is active.
    first->findChild<QLineEdit*>()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(first->movePairShown());
    EXPECT_FALSE(third->movePairShown());
    auto* up = first->findChild<QAbstractButton*>("orvik.editorLine.moveUp");
    auto* down = first->findChild<QAbstractButton*>("orvik.editorLine.moveDown");
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(log.calls, (std::vector<QString>{"line.3:up", "line.1:down"}));
    // Wide lines offer the remove button.
    auto* remove = first->findChild<QAbstractButton*>("orvik.editorLine.remove");
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(log.calls.back(), "line.1:remove");
}

TEST(EditorLine, ReadOnlyLinesHaveNoMovesNoRemoveNoShortcuts) {
    OverlayStage stage(1000, 600);
    EditorLineLog log;
    auto* line = new OrvikEditorLine(
        {.title = "Sugar", .monogram = "SU", .quantityControl = new QLineEdit("1"), .price = "1", .total = "1"},
        &stage.window);
    line->resize(1000, 60);
    line->show();
    QTest::mouseMove(line);
    QApplication::processEvents();
    EXPECT_FALSE(line->canMove());
    EXPECT_FALSE(line->movePairShown());
    EXPECT_EQ(line->trailingButton(), nullptr);
    EXPECT_EQ(line->findChild<QShortcut*>(), nullptr);
}

TEST(EditorLine, PhoneLinesStackAndOfferAnActionsSheet) {
    OverlayStage stage(390, 700);
    EditorLineLog log;
    auto* second = editorLine(log, "line.2", false, true);
    auto* lines = new OrvikEditorLines({editorLine(log, "line.1", true, false), second},
                                       new OrvikEditorLineHeader(editorHeaderTexts()), &stage.window);
    lines->resize(390, 300);
    lines->show();
    QApplication::processEvents();
    EXPECT_FALSE(lines->header()->isVisible());
    EXPECT_FALSE(lines->sideways()->scrolls());
    EXPECT_GT(second->height(), 100);  // stacked
    auto* actions = second->findChild<QAbstractButton*>("orvik.editorLine.actions");
    ASSERT_NE(actions, nullptr);
    QTest::mouseClick(actions, Qt::LeftButton);
    OverlayStage::settle();
    ASSERT_NE(stage.inTop("sheet.actions"), nullptr);
    auto* down = stage.inTop<orvik_ui::components::OrvikTouchRow>("orvik.editorLine.moveDown");
    auto* up = stage.inTop<orvik_ui::components::OrvikTouchRow>("orvik.editorLine.moveUp");
    ASSERT_TRUE(down && up);
    EXPECT_FALSE(down->action().enabled);
    EXPECT_TRUE(up->action().enabled);
    ASSERT_NE(stage.inTop("orvik.editorLine.remove"), nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    OverlayStage::settle();
    EXPECT_EQ(log.calls, std::vector<QString>{"line.2:up"});
    EXPECT_EQ(stage.openCount(), 0);
}

TEST(EditorLines, WideGridScrollsBelow864) {
    for (auto [width, scrolls] : {std::pair{700, true}, std::pair{1000, false}}) {
        OverlayStage stage(width, 600);
        EditorLineLog log;
        auto* lines = new OrvikEditorLines({editorLine(log, "a", true, false), editorLine(log, "b", false, true)},
                                           new OrvikEditorLineHeader(editorHeaderTexts()), &stage.window);
        lines->resize(width, 260);
        lines->show();
        QApplication::processEvents();
        EXPECT_EQ(lines->sideways()->scrolls(), scrolls) << width;
        EXPECT_TRUE(lines->header()->isVisible());
    }
}

TEST(EditorLinesGallery, WideGrid) {
    for (const char* locale : {"en", "sw"}) {
        EditorLineLog log;
        auto build = [&] {
            auto* lines =
                new OrvikEditorLines({editorLine(log, "a", true, false), editorLine(log, "b", false, true, false)},
                                     new OrvikEditorLineHeader(editorHeaderTexts()));
            lines->setMinimumHeight(180);
            return lines;
        };
        expectDistinctShots(shootFamily("editor-lines", build, 900, locale));
    }
}

}  // namespace
