#pragma once
// Short human texts for days, ranges and clock times, and the readers of typed ones.

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace orvik_ui::date_picker {

// "Mar", or the Swahili "Mac" when the locale text begins with "sw".
QString orvikShortMonth(const QDate& day, const QString& locale);
// "5 Mar 2026": day unpadded, short month, full year.
QString orvikHumanDay(const QDate& day, const QString& locale = QStringLiteral("en"));
// "5 Mar 2026", "3–7 Mar 2026", "28 Feb – 3 Mar 2026" or "30 Dec 2025 – 2 Jan 2026".
// The order is taken as given.
QString orvikHumanRange(const QDate& start, const QDate& end, const QString& locale);
// "07:05".
QString orvikClock(const QTime& time);
// "2026-03-05"; the empty text for no day.
QString orvikIsoDay(const std::optional<QDate>& day);

// A typed ISO day (blanks around allowed; a time may follow; a text with a zone keeps its
// UTC date), or nothing.
std::optional<QDate> orvikParseIsoDay(const QString& text);
// "0930", "9:30", "9", "7:5" read as clock times; hours above 23 or minutes above 59,
// or anything else, give nothing.
std::optional<QTime> orvikParseClock(const QString& text);

}  // namespace orvik_ui::date_picker
