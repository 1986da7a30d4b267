#pragma once
// The sales lists' shared pieces without widgets: the moment a document is placed in time, whole
// days between two dates, and the table view's words for these lists.

#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/table/table_columns.hpp"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace orvik_app::shared {

// The document's date at the hour and minute of its creation, local time; the created time when
// the date does not read; 1 January 1970 00:00 local when neither does.
QDateTime documentMoment(const QString& date, const QString& createdAt);

// Whole days from today to the day (positive when it lies after today), counted between local
// midnights so that days of 23 or 25 hours still count as one.
int daysFromToday(const QDate& day, const QDate& today);

// "Showing {from}–{to} of {matching}", with " · filtered from {all}" when the counts differ.
QString sellRangeText(const orvik_ui::foundation::OrvikLocalizations& catalogue, int first, int last, int matching,
                      int all);

// The table view's fixed words in the active language, with the list's own texts as given.
orvik_ui::table::OrvikTableLabels sellTableLabels(
    const QWidget* context, std::function<QString(int matching, int all)> match, const QString& searchHint,
    std::function<QString(int count)> show, std::function<QString(int count)> totals,
    std::function<QString(int count)> summary,
    std::function<QString(int first, int last, int matching, int all)> showing = {});

}  // namespace orvik_app::shared
