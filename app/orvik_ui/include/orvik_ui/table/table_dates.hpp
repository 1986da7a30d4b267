#pragma once
// How lists write dates and times: a record's moment, a day, and the table's date window.
// Each takes the catalogue's locale name ("en", "sw"); the widget forms read it from scope.

#include <QDateTime>
#include <QString>

#include <optional>

class QWidget;

namespace orvik_ui::table {

// "Today · 09:30", "Yesterday · 09:30", else the dated form; only the time under a day group.
QString orvikTableWhen(const QString& locale, const QDateTime& when, const QDateTime& now, bool grouped = false,
                       bool year = false);
QString orvikTableWhen(const QWidget* context, const QDateTime& when, const QDateTime& now, bool grouped = false,
                       bool year = false);

// A day, the year dropped when it is the current year (unless `year`), the weekday in front on
// request. `now` gives the current year (the system clock when invalid).
QString orvikTableDate(const QString& locale, const QDateTime& date, bool weekday = false, bool year = true,
                       const QDateTime& now = {});
QString orvikTableDate(const QWidget* context, const QDateTime& date, bool weekday = false, bool year = true);

// The date window: "…" for an open side, one day when both bounds are equal.
QString orvikTableWindowText(const QString& locale, const std::optional<QDateTime>& from,
                             const std::optional<QDateTime>& to, bool arrow = false, bool withTime = false);
QString orvikTableWindowText(const QWidget* context, const std::optional<QDateTime>& from,
                             const std::optional<QDateTime>& to, bool arrow = false, bool withTime = false);

}  // namespace orvik_ui::table
