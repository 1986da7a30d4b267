#pragma once
// The picker modals: a day, a clock time, a date range (and its preset sheet).

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace orvik_ui::date_picker {

struct OrvikDatePickerOptions {
    std::optional<QDate> initial;
    std::optional<QDate> first;    // earliest day that may be chosen
    std::optional<QDate> last;     // latest day that may be chosen
    std::optional<QString> title;  // none: "Pick a date"
    std::optional<QString> subtitle;
    std::function<bool(const QDate&)> isDateEnabled;
    std::optional<QDate> today;  // none: the local date now
};

// A day; `done` hears it, or none when the modal closed without a choice.
void showOrvikDatePicker(QWidget* context, OrvikDatePickerOptions options,
                         std::function<void(std::optional<QDate>)> done);
void showOrvikDayPicker(QWidget* context, std::optional<QDate> initial, std::function<void(std::optional<QDate>)> done);

struct OrvikTimePickerOptions {
    QString title;
    std::optional<QString> subtitle;
    std::vector<QTime> common{QTime(0, 0), QTime(4, 0), QTime(6, 0), QTime(7, 0), QTime(8, 0), QTime(9, 0)};
};

// A clock time typed in 24-hour form or picked from the common chips.
void showOrvikTimePicker(QWidget* context, QTime initial, OrvikTimePickerOptions options,
                         std::function<void(std::optional<QTime>)> done);

// A named range a caller offers beside the calendar ("This month").
struct OrvikDatePreset {
    QString key;
    QString label;
};

struct OrvikRangePickerOptions {
    std::optional<QDate> start;
    std::optional<QDate> end;
    std::optional<QDate> first;
    std::optional<QDate> last;
    QString title;
    std::optional<QString> subtitle;
};

void showOrvikDateRangePicker(QWidget* context, OrvikRangePickerOptions options,
                              std::function<void(std::optional<std::pair<QDate, QDate>>)> done);

struct OrvikRangeSheetOptions {
    QString from;  // ISO day text; empty: none
    QString to;
    std::vector<OrvikDatePreset> presets;
    std::optional<QString> activePreset;
    QString title;
    std::function<void(const QString& from, const QString& to)> onRange;  // empty texts: cleared
    std::function<void(const QString& key)> onPreset;
};

// Everything is reported through the handlers before the modal closes; `done` runs once
// it has closed.
void showOrvikDateRangeSheet(QWidget* context, OrvikRangeSheetOptions options, std::function<void()> done = {});

}  // namespace orvik_ui::date_picker
