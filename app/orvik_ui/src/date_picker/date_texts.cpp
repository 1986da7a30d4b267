#include "date_picker/date_texts.hpp"

#include "orvik_ui/l10n/orvik_localizations.hpp"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

#include <array>

namespace orvik_ui::date_picker {

QString orvikShortMonth(const QDate& day, const QString& locale) {
    return l10n::OrvikLocalizations(locale).kitMonthShort(std::clamp(day.month(), 1, 12));
}

QString orvikHumanDay(const QDate& day, const QString& locale) {
    return QStringLiteral("%1 %2 %3").arg(day.day()).arg(orvikShortMonth(day, locale)).arg(day.year());
}

QString orvikHumanRange(const QDate& start, const QDate& end, const QString& locale) {
    if (start == end) return orvikHumanDay(start, locale);
    if (start.year() == end.year() && start.month() == end.month())
        return QStringLiteral("%1–%2 %3 %4")
            .arg(start.day())
            .arg(end.day())
            .arg(orvikShortMonth(start, locale))
            .arg(start.year());
    if (start.year() == end.year())
        return QStringLiteral("%1 %2 – %3 %4 %5")
            .arg(start.day())
            .arg(orvikShortMonth(start, locale))
            .arg(end.day())
            .arg(orvikShortMonth(end, locale))
            .arg(end.year());
    return orvikHumanDay(start, locale) + QStringLiteral(" – ") + orvikHumanDay(end, locale);
}

QString orvikClock(const QTime& time) {
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString orvikIsoDay(const std::optional<QDate>& day) {
    if (!day || !day->isValid()) return {};
    return QStringLiteral("%1-%2-%3")
        .arg(day->year(), 4, 10, QLatin1Char('0'))
        .arg(day->month(), 2, 10, QLatin1Char('0'))
        .arg(day->day(), 2, 10, QLatin1Char('0'));
}

std::optional<QDate> orvikParseIsoDay(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // A calendar date, dashed or compact, optionally followed by a time and a zone.
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})-?(\d{2})-?(\d{2})(?:[T ](\d{2}):?(\d{2})(?::?(\d{2})(?:[.,]\d+)?)?(Z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch()) return std::nullopt;
    const QDate written(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!written.isValid()) return std::nullopt;
    if (m.captured(7).isEmpty()) return written;
    // With a zone the text is a moment; its UTC date counts.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    if (!time.isValid()) return std::nullopt;
    const QString zone = m.captured(7);
    int offsetSeconds = 0;
    if (zone != QLatin1String("Z")) {
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() >= 4 ? digits.mid(2, 2).toInt() : 0;
        offsetSeconds = sign * (hours * 3600 + minutes * 60);
    }
    const QDateTime local(written, time, QTimeZone(offsetSeconds));
    return local.toUTC().date();
}

std::optional<QTime> orvikParseClock(const QString& text) {
    static const QRegularExpression form(QStringLiteral(R"(^(\d{1,2})(?::?(\d{1,2}))?$)"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    if (hour > 23 || minute > 59) return std::nullopt;
    return QTime(hour, minute);
}

}  // namespace orvik_ui::date_picker
