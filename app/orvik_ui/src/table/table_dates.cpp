#include "orvik_ui/table/table_dates.hpp"

#include "date_picker/date_texts.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/till_time.hpp"

namespace orvik_ui::table {

namespace {

QDate tableDatesLocalDay(const QDateTime& t) { return t.toLocalTime().date(); }

}  // namespace

QString orvikTableWhen(const QString& locale, const QDateTime& when, const QDateTime& now, bool grouped, bool year) {
    const QString time = foundation::tillTime(when);
    if (grouped) return time;
    const QDateTime a(tableDatesLocalDay(when), QTime(0, 0), Qt::LocalTime);
    const QDateTime b(tableDatesLocalDay(now), QTime(0, 0), Qt::LocalTime);
    const qint64 periods = a.msecsTo(b) / (24LL * 3600 * 1000);  // truncates towards zero
    const foundation::OrvikLocalizations catalogue(locale);
    if (periods == 1) return catalogue.kitYesterday() + QStringLiteral(" · ") + time;
    if (periods == 0) return catalogue.kitToday() + QStringLiteral(" · ") + time;
    const bool withYear = year || tableDatesLocalDay(when).year() != tableDatesLocalDay(now).year();
    return orvikTableDate(locale, when, false, withYear, now) + QStringLiteral(" · ") + time;
}

QString orvikTableDate(const QString& locale, const QDateTime& date, bool weekday, bool year, const QDateTime& now) {
    const QDate day = tableDatesLocalDay(date);
    QString text = date_picker::orvikHumanDay(day, locale);
    const QDateTime current = now.isValid() ? now : QDateTime::currentDateTime();
    if (!year && day.year() == tableDatesLocalDay(current).year()) text.truncate(text.lastIndexOf(QLatin1Char(' ')));
    if (weekday) {
        text = foundation::OrvikLocalizations(locale).kitWeekdayShort(day.dayOfWeek()) + QLatin1Char(' ') + text;
    }
    return text;
}

QString orvikTableWindowText(const QString& locale, const std::optional<QDateTime>& from,
                             const std::optional<QDateTime>& to, bool arrow, bool withTime) {
    const auto bound = [&](const QDateTime& t) {
        QString text = date_picker::orvikHumanDay(tableDatesLocalDay(t), locale);
        const QTime clock = t.toLocalTime().time();
        const bool edge = (clock.hour() == 0 && clock.minute() == 0) || (clock.hour() == 23 && clock.minute() == 59);
        if (withTime && !edge) text += QLatin1Char(' ') + foundation::tillTime(t.toLocalTime());
        return text;
    };
    const QString sep = arrow ? QStringLiteral("→") : QStringLiteral("–");
    if (!from && !to) return {};
    if (!from) return QStringLiteral("… ") + sep + QLatin1Char(' ') + bound(*to);
    if (!to) return bound(*from) + QLatin1Char(' ') + sep + QStringLiteral(" …");
    if (*from == *to) return bound(*from);
    if (!arrow && !withTime)
        return date_picker::orvikHumanRange(tableDatesLocalDay(*from), tableDatesLocalDay(*to), locale);
    return bound(*from) + QLatin1Char(' ') + sep + QLatin1Char(' ') + bound(*to);
}

QString orvikTableWhen(const QWidget* context, const QDateTime& when, const QDateTime& now, bool grouped, bool year) {
    return orvikTableWhen(foundation::l10n(context).localeName, when, now, grouped, year);
}

QString orvikTableDate(const QWidget* context, const QDateTime& date, bool weekday, bool year) {
    return orvikTableDate(foundation::l10n(context).localeName, date, weekday, year);
}

QString orvikTableWindowText(const QWidget* context, const std::optional<QDateTime>& from,
                             const std::optional<QDateTime>& to, bool arrow, bool withTime) {
    return orvikTableWindowText(foundation::l10n(context).localeName, from, to, arrow, withTime);
}

}  // namespace orvik_ui::table
