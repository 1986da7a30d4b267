#include "date_picker/date_fields.hpp"
#include "date_picker/date_trigger.hpp"
#include "date_picker/month_calendar.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "form_overlay/overlay_stage.hpp"
#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

using namespace orvik_ui::date_picker;
using orvik_ui::kit::KitText;

namespace {

TEST(DateField, LabelsPlaceholderAndClear) {
    struct Case {
        QString value;
        const char* locale;
        bool clearable;
        QString label;
        bool cross;
    };
    const Case cases[] = {{"2026-03-05", "en", true, "5 Mar 2026", true},
                          {"2026-03-05", "sw", false, "5 Mac 2026", false},
                          {"", "sw", true, "Chagua tarehe", false},
                          {"05/03/2026", "en", true, "Pick a date", false}};
    for (const Case& c : cases) {
        OverlayStage stage;
        orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode(c.locale);
        QStringList sent;
        auto* field = new OrvikDateField(
            {.value = c.value, .onChanged = [&](const QString& v) { sent << v; }, .clearable = c.clearable},
            &stage.window);
        field->resize(240, 36);
        field->show();
        QApplication::processEvents();
        ASSERT_NE(field->standardTrigger(), nullptr);
        EXPECT_EQ(field->standardTrigger()->state().label, c.label);
        EXPECT_EQ(field->standardTrigger()->clearButton()->isVisible(), c.cross) << c.value.toStdString();
        if (c.cross) {
            QTest::mouseClick(field->standardTrigger()->clearButton(), Qt::LeftButton);
            EXPECT_EQ(sent, QStringList({""}));
        }
    }
}

TEST(DateField, WidePopoverPicksAndCloses) {
    OverlayStage stage(1000, 700);
    QStringList sent;
    auto* field =
        new OrvikDateField({.value = "2026-03-05", .onChanged = [&](const QString& v) { sent << v; }}, &stage.window);
    field->resize(240, 36);
    field->show();
    QApplication::processEvents();
    QTest::keyClick(field->standardTrigger(), Qt::Key_Return);
    ASSERT_TRUE(field->isOpen());
    EXPECT_TRUE(field->standardTrigger()->state().open);  // the border shows
    auto* calendar = field->panel()->findChild<OrvikMonthCalendar*>("date.calendar");
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 5));
    EXPECT_EQ(field->panel()->findChild<KitText*>()->text(), "5 Mar 2026");
    calendar->choose(QDate(2026, 3, 9));
    QApplication::processEvents();
    EXPECT_EQ(sent, QStringList({"2026-03-09"}));
    EXPECT_FALSE(field->isOpen());
    EXPECT_FALSE(field->standardTrigger()->state().open);
}

TEST(DateField, CompactOpensTheDayModalAndCancelSendsNothing) {
    OverlayStage stage(390, 700);
    orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode("sw");
    QStringList sent;
    auto* field = new OrvikDateField({.onChanged = [&](const QString& v) { sent << v; }}, &stage.window);
    field->resize(300, 48);
    field->show();
    QApplication::processEvents();
    QTest::mouseClick(field->standardTrigger(), Qt::LeftButton);
    OverlayStage::settle();
    ASSERT_NE(stage.top(), nullptr);
    EXPECT_EQ(stage.inTop<KitText>("orvik.dialog.title")->text(), "Chagua tarehe");
    QTest::mouseClick(stage.inTop("orvik.dialog.cancel"), Qt::LeftButton);
    OverlayStage::settle();
    EXPECT_TRUE(sent.isEmpty());
    // Choosing a day sends its ISO text.
    QTest::mouseClick(field->standardTrigger(), Qt::LeftButton);
    OverlayStage::settle();
    stage.inTop<OrvikMonthCalendar>("date.calendar")->choose(QDate(2026, 4, 1));
    QTest::mouseClick(stage.inTop("date.use"), Qt::LeftButton);
    OverlayStage::settle();
    EXPECT_EQ(sent, QStringList({"2026-04-01"}));
}

TEST(DateField, CustomTriggerOrFallback) {
    OverlayStage stage;
    std::vector<std::optional<QString>> seen;
    OrvikDateField fallback({.triggerBuilder = [&](const std::optional<QString>& text, bool) -> QWidget* {
                                 seen.push_back(text);
                                 return nullptr;
                             },
                             .value = "2026-03-05"});
    ASSERT_NE(fallback.standardTrigger(), nullptr);
    EXPECT_EQ(seen.back(), QString("5 Mar 2026"));
    OrvikDateField custom({.triggerBuilder = [](const std::optional<QString>& text, bool open) -> QWidget* {
        return new QLabel(text.value_or("none") + (open ? " open" : ""));
    }});
    EXPECT_EQ(custom.standardTrigger(), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(custom.trigger())->text(), "none");
}

TEST(DateRangeField, LabelsByPresetAndBounds) {
    const std::vector<OrvikDatePreset> presets{{"thisMonth", "This month"}};
    struct Case {
        QString from, to;
        std::optional<QString> active;
        QString label;
        bool cross;
    };
    const Case cases[] = {
        {"2026-03-01", "2026-03-31", QString("thisMonth"), "This month", true},
        {"2026-03-01", "2026-03-31", QString("gone"), QString::fromUtf8("1–31 Mar 2026"), true},
        {"2026-03-01", "", std::nullopt, "From 1 Mar 2026", true},
        {"", "2026-03-31", std::nullopt, "Up to 31 Mar 2026", true},
        {"", "", std::nullopt, "Pick a date range", false},
    };
    for (const Case& c : cases) {
        OrvikDateRangeField field({.from = c.from, .to = c.to, .presets = presets, .activePreset = c.active});
        EXPECT_EQ(field.trigger()->state().label, c.label);
        EXPECT_EQ(static_cast<bool>(field.trigger()->state().onClear), c.cross) << c.label.toStdString();
    }
    orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode("sw");
    OrvikDateRangeField sw({.from = "2026-03-01"});
    EXPECT_EQ(sw.trigger()->state().label, "Kuanzia 1 Mac 2026");
    OrvikDateRangeField swTo({.to = "2026-03-01"});
    EXPECT_EQ(swTo.trigger()->state().label, "Hadi 1 Mac 2026");
    orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode("en");
}

TEST(DateRangeField, PanelStartsWithoutADraftAndReportsPresetKeysOnly) {
    OverlayStage stage(1000, 700);
    std::vector<std::pair<QString, QString>> ranges;
    QStringList keys;
    auto* field =
        new OrvikDateRangeField({.from = "2026-03-01",
                                 .to = "2026-03-31",
                                 .onChanged = [&](const QString& a, const QString& b) { ranges.emplace_back(a, b); },
                                 .presets = {{"today", "Today"}, {"thisMonth", "This month"}},
                                 .onPreset = [&](const QString& k) { keys << k; }},
                                &stage.window);
    field->resize(260, 36);
    field->show();
    QApplication::processEvents();
    field->open();
    QWidget* panel = field->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<KitText*>("date.readout")->text(), "Pick a start date");
    auto* apply = panel->findChild<orvik_ui::controls::OrvikButton*>("date.apply");
    EXPECT_FALSE(apply->acceptsPresses());
    ASSERT_NE(panel->findChild<QWidget*>("date.clearRange"), nullptr);
    auto* calendar = panel->findChild<OrvikMonthCalendar*>("date.calendar");
    calendar->choose(QDate(2026, 4, 10));
    EXPECT_FALSE(apply->acceptsPresses());
    calendar->choose(QDate(2026, 4, 2));
    EXPECT_TRUE(apply->acceptsPresses());
    EXPECT_EQ(panel->findChild<KitText*>("date.readout")->text(), QString::fromUtf8("2–10 Apr 2026"));
    QTest::mouseClick(apply, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ranges, (std::vector<std::pair<QString, QString>>{{"2026-04-02", "2026-04-10"}}));
    EXPECT_FALSE(field->isOpen());
    field->open();
    QTest::mouseClick(field->panel()->findChild<QWidget*>("date.preset.thisMonth"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(keys, QStringList({"thisMonth"}));
    EXPECT_EQ(ranges.size(), 1u);
    EXPECT_FALSE(field->isOpen());
}

TEST(DateFieldGallery, Triggers) {
    for (const char* locale : {"en", "sw"}) {
        auto build = [] {
            auto* box = new QWidget;
            auto* l = new QVBoxLayout(box);
            l->addWidget(new OrvikDateField({.value = "2026-03-05", .clearable = true}));
            l->addWidget(new OrvikDateField({}));
            l->addWidget(new OrvikDateRangeField({.from = "2026-02-28", .to = "2026-03-03"}));
            l->addWidget(new OrvikDateRangeField({.from = "2026-02-28"}));
            return box;
        };
        expectDistinctShots(shootFamily("date-fields", build, 320, locale));
    }
}

}  // namespace
