#include "date_picker/month_calendar.hpp"
#include "date_picker/picker_modals.hpp"
#include "form/orvik_text_field.hpp"
#include "form_overlay/footer_buttons.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include "form_overlay/overlay_stage.hpp"
#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QLineEdit>

using namespace orvik_ui::date_picker;
using orvik_ui::form_overlay::OrvikModalPrimaryButton;
using orvik_ui::kit::KitText;

namespace {

OrvikModalPrimaryButton* pickerPrimary(OverlayStage& stage, const char* key) {
    return stage.inTop<OrvikModalPrimaryButton>(key);
}

TEST(DayPicker, DraftDrivesTheUseButtonAndTodayFollowsTheLimits) {
    const QDate today(2026, 3, 10);
    OverlayStage stage;
    orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode("sw");
    std::optional<std::optional<QDate>> answer;
    showOrvikDatePicker(&stage.window, {.today = today}, [&](std::optional<QDate> d) { answer = d; });
    OverlayStage::settle();
    EXPECT_EQ(stage.inTop<KitText>("orvik.dialog.title")->text(), "Chagua tarehe");
    auto* use = pickerPrimary(stage, "date.use");
    EXPECT_EQ(use->shownLabel(), "Tumia tarehe hii");
    EXPECT_FALSE(use->pressable());
    ASSERT_NE(stage.inTop("date.today"), nullptr);
    auto* calendar = stage.inTop<OrvikMonthCalendar>("date.calendar");
    calendar->choose(QDate(2026, 3, 5));
    EXPECT_EQ(use->shownLabel(), "Tumia 5 Mac");
    EXPECT_EQ(stage.openCount(), 1);  // choosing a day does not close
    QTest::mouseClick(stage.inTop("date.today"), Qt::LeftButton);
    EXPECT_EQ(use->shownLabel(), "Tumia 10 Mac");
    QTest::mouseClick(use, Qt::LeftButton);
    OverlayStage::settle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->value(), today);

    // Today outside the limits: no Today action; refused days cannot be chosen.
    OverlayStage limited;
    std::optional<std::optional<QDate>> none;
    showOrvikDatePicker(&limited.window,
                        {.first = QDate(2026, 2, 1),
                         .last = QDate(2026, 3, 1),
                         .isDateEnabled = [](const QDate& d) { return d.day() % 2 == 0; },
                         .today = today},
                        [&](std::optional<QDate> d) { none = d; });
    OverlayStage::settle();
    EXPECT_EQ(limited.inTop("date.today"), nullptr);
    auto* cal = limited.inTop<OrvikMonthCalendar>("date.calendar");
    cal->choose(QDate(2026, 2, 3));  // refused by the predicate
    cal->choose(QDate(2026, 3, 2));  // after the last day
    EXPECT_FALSE(pickerPrimary(limited, "date.use")->pressable());
    cal->choose(QDate(2026, 2, 4));
    EXPECT_TRUE(pickerPrimary(limited, "date.use")->pressable());
    QTest::keyClick(limited.top()->gate(), Qt::Key_Escape);
    OverlayStage::settle();
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
}

TEST(DayPicker, KeyboardChoosesOnTheCalendar) {
    OverlayStage stage;
    std::optional<QDate> answer;
    showOrvikDayPicker(&stage.window, QDate(2026, 3, 5), [&](std::optional<QDate> d) { answer = d; });
    OverlayStage::settle();
    auto* calendar = stage.inTop<OrvikMonthCalendar>("date.calendar");
    // The calendar's own keys move the current day; Enter chooses it.
    QWidget* grid = calendar->findChild<QWidget*>("qt_calendar_calendarview");
    ASSERT_NE(grid, nullptr);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(pickerPrimary(stage, "date.use")->shownLabel(), "Use 6 Mar");
}

TEST(TimePicker, TypedTextChipsErrorsAndConfirm) {
    OverlayStage stage;
    std::optional<std::optional<QTime>> answer;
    showOrvikTimePicker(&stage.window, QTime(0, 0), {.title = "Opening time"},
                        [&](std::optional<QTime> t) { answer = t; });
    OverlayStage::settle();
    auto* field = stage.inTop<orvik_ui::form::OrvikTextField>("time.field");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "00:00");
    EXPECT_EQ(field->lineEditor()->selectedText(), "00:00");
    EXPECT_EQ(pickerPrimary(stage, "time.use")->shownLabel(), "Use 00:00");
    QTest::keyClicks(field->lineEditor(), "8");
    EXPECT_EQ(field->text(), "8");
    EXPECT_EQ(pickerPrimary(stage, "time.use")->shownLabel(), "Use 08:00");
    OverlayStage::settle();  // the chips of the old value go
    EXPECT_TRUE(stage.inTop<orvik_ui::compact::CompactChip>("time.common.08:00")->options().selected);
    EXPECT_FALSE(stage.inTop<orvik_ui::compact::CompactChip>("time.common.09:00")->options().selected);
    field->lineEditor()->selectAll();
    QTest::keyClick(field->lineEditor(), Qt::Key_Backspace);
    EXPECT_FALSE(pickerPrimary(stage, "time.use")->pressable());
    EXPECT_EQ(pickerPrimary(stage, "time.use")->shownLabel(), "Use this time");
    EXPECT_FALSE(field->errorView()->isVisibleTo(field));
    QTest::keyClicks(field->lineEditor(), "25");
    EXPECT_TRUE(field->errorView()->isVisibleTo(field));
    EXPECT_EQ(field->errorView()->text(), "Type a time from 00:00 to 23:59.");
    // A chip writes its time into the field without closing.
    OverlayStage::settle();
    QTest::mouseClick(stage.inTop<orvik_ui::compact::CompactChip>("time.common.07:00")->pressable(), Qt::LeftButton);
    EXPECT_EQ(field->text(), "07:00");
    EXPECT_FALSE(field->errorView()->isVisibleTo(field));
    EXPECT_EQ(stage.openCount(), 1);
    QTest::keyClick(field->lineEditor(), Qt::Key_Return);
    OverlayStage::settle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->value(), QTime(7, 0));
}

TEST(TimePicker, ClosingNeverAsksToDiscard) {
    OverlayStage stage;
    std::optional<std::optional<QTime>> answer;
    showOrvikTimePicker(&stage.window, QTime(9, 0), {.title = "Time", .common = {}},
                        [&](std::optional<QTime> t) { answer = t; });
    OverlayStage::settle();
    EXPECT_EQ(stage.inTop("time.common"), nullptr);
    QTest::keyClicks(stage.inTop<orvik_ui::form::OrvikTextField>("time.field")->lineEditor(), "1015");
    QTest::mouseClick(stage.inTop("orvik.dialog.cancel"), Qt::LeftButton);
    OverlayStage::settle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
}

TEST(RangePicker, TapsAlternateBetweenAwaitingAndComplete) {
    OverlayStage stage;
    std::optional<std::optional<std::pair<QDate, QDate>>> answer;
    showOrvikDateRangePicker(&stage.window,
                             {.start = QDate(2026, 3, 3), .end = QDate(2026, 3, 7), .title = "Sales period"},
                             [&](auto r) { answer = r; });
    OverlayStage::settle();
    auto* apply = pickerPrimary(stage, "date.apply");
    auto* readout = stage.inTop<KitText>("date.readout");
    EXPECT_TRUE(apply->pressable());
    EXPECT_EQ(readout->text(), QString::fromUtf8("3–7 Mar 2026"));
    EXPECT_EQ(stage.inTop("date.clearRange"), nullptr);  // no clear handler here
    auto* calendar = stage.inTop<OrvikMonthCalendar>("date.calendar");
    calendar->choose(QDate(2026, 3, 20));
    EXPECT_FALSE(apply->pressable());
    EXPECT_EQ(readout->text(), QString::fromUtf8("20 Mar 2026 → pick an end"));
    calendar->choose(QDate(2026, 3, 12));
    EXPECT_TRUE(apply->pressable());
    EXPECT_EQ(readout->text(), QString::fromUtf8("12–20 Mar 2026"));
    QTest::mouseClick(apply, Qt::LeftButton);
    OverlayStage::settle();
    ASSERT_TRUE(answer.has_value() && answer->has_value());
    EXPECT_EQ(answer->value(), std::pair(QDate(2026, 3, 12), QDate(2026, 3, 20)));

    OverlayStage empty;
    std::optional<std::optional<std::pair<QDate, QDate>>> dismissed;
    showOrvikDateRangePicker(&empty.window, {.title = "Period"}, [&](auto r) { dismissed = r; });
    OverlayStage::settle();
    EXPECT_FALSE(pickerPrimary(empty, "date.apply")->pressable());
    EXPECT_EQ(empty.inTop<KitText>("date.readout")->text(), "Pick a start date");
    QTest::mouseClick(empty.inTop("orvik.modal.outside"), Qt::LeftButton);
    OverlayStage::settle();
    ASSERT_TRUE(dismissed.has_value());
    EXPECT_FALSE(dismissed->has_value());
}

TEST(RangeSheet, ClearPresetsAndTitle) {
    struct Case {
        QString from, to;
        bool clear;
    };
    for (const Case& c : {Case{"", "", false}, Case{"2026-03-01", "", true}, Case{"2026-03-01", "2026-03-31", true}}) {
        OverlayStage stage;
        std::vector<std::pair<QString, QString>> ranges;
        showOrvikDateRangeSheet(
            &stage.window,
            {.from = c.from, .to = c.to, .title = "Date range", .onRange = [&](const QString& a, const QString& b) {
                 ranges.emplace_back(a, b);
             }});
        OverlayStage::settle();
        ASSERT_EQ(stage.inTop("date.clearRange") != nullptr, c.clear) << c.from.toStdString();
        if (c.clear) {
            QTest::mouseClick(stage.inTop("date.clearRange"), Qt::LeftButton);
            OverlayStage::settle();
            EXPECT_EQ(ranges, (std::vector<std::pair<QString, QString>>{{"", ""}}));
            EXPECT_EQ(stage.openCount(), 0);
        }
    }
    OverlayStage stage;
    orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode("sw");
    QStringList presets;
    std::vector<std::pair<QString, QString>> ranges;
    bool closed = false;
    showOrvikDateRangeSheet(&stage.window,
                            {.presets = {{"today", "Leo"}, {"thisMonth", "Mwezi huu"}},
                             .activePreset = QString("thisMonth"),
                             .title = "Date range",
                             .onRange = [&](const QString& a, const QString& b) { ranges.emplace_back(a, b); },
                             .onPreset = [&](const QString& key) { presets << key; }},
                            [&] { closed = true; });
    OverlayStage::settle();
    EXPECT_EQ(stage.inTop<KitText>("orvik.dialog.title")->text(), "Kipindi cha tarehe");
    EXPECT_TRUE(stage.inTop<orvik_ui::compact::CompactChip>("date.preset.thisMonth")->options().selected);
    EXPECT_FALSE(stage.inTop<orvik_ui::compact::CompactChip>("date.preset.today")->options().selected);
    auto* calendar = stage.inTop<OrvikMonthCalendar>("date.calendar");
    calendar->choose(QDate(2026, 1, 31));
    calendar->choose(QDate(2026, 1, 2));
    QTest::mouseClick(stage.inTop("date.apply"), Qt::LeftButton);
    OverlayStage::settle();
    EXPECT_EQ(ranges, (std::vector<std::pair<QString, QString>>{{"2026-01-02", "2026-01-31"}}));
    EXPECT_TRUE(closed);
    // A preset chip reports its key and closes.
    OverlayStage again;
    showOrvikDateRangeSheet(
        &again.window,
        {.presets = {{"today", "Today"}}, .title = "Sales", .onPreset = [&](const QString& key) { presets << key; }});
    OverlayStage::settle();
    EXPECT_EQ(again.inTop<KitText>("orvik.dialog.title")->text(), "Sales");
    QTest::mouseClick(again.inTop<orvik_ui::compact::CompactChip>("date.preset.today")->pressable(), Qt::LeftButton);
    OverlayStage::settle();
    EXPECT_EQ(presets, QStringList({"today"}));
    EXPECT_EQ(again.openCount(), 0);
}

TEST(MonthCalendar, CellSizeRule) {
    EXPECT_EQ(OrvikMonthCalendar::cellSize(std::nullopt), 46);
    EXPECT_EQ(OrvikMonthCalendar::cellSize(700), 48);
    EXPECT_EQ(OrvikMonthCalendar::cellSize(300), 42);
    EXPECT_EQ(OrvikMonthCalendar::cellSize(100), 34);
}

TEST(PickerGallery, DayAndRangeModals) {
    orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(true);
    for (const char* locale : {"en", "sw"}) {
        auto build = [&] {
            auto* screen = new QWidget;
            screen->setFixedSize(700, 720);
            showOrvikDateRangeSheet(screen, {.from = "2026-03-03",
                                             .to = "2026-03-07",
                                             .presets = {{"today", "Today"}, {"thisMonth", "This month"}},
                                             .activePreset = QString("thisMonth"),
                                             .title = "Date range"});
            return screen;
        };
        expectDistinctShots(shootFamily("date-range-modal", build, 732, locale));
    }
    orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(false);
}

}  // namespace
