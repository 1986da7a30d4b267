#include "table/table_dates.hpp"

#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/till_time.hpp"

namespace orvik_ui::table {

namespace {

bool tableDatesSwahili(const QString& locale) { return locale.startsWith(QLatin1String("sw")); }

QString tableDatesShortMonth(int month, const QString& locale) {
    static const char* en[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* sw[] = {"Jan", "Feb", "Mac", "Apr", "Mei", "Jun", "Jul", "Ago", "Sep", "Okt", "Nov", "Des"};
    return QString::fromLatin1((tableDatesSwahili(locale) ? sw : en)[month - 1]);
}

QDate tableDatesLocalDay(const QDateTime& t) { return t.toLocalTime().date(); }

}  // namespace

QString tableHumanDay(const QDate& day, const QString& locale) {
    return QStringLiteral("%1 %2 %3").arg(day.day()).arg(tableDatesShortMonth(day.month(), locale)).arg(day.year());
}

QString tableHumanRange(const QDate& start, const QDate& end, const QString& locale) {
    if (start == end) return tableHumanDay(start, locale);
    if (start.year() == end.year() && start.month() == end.month())
        return QStringLiteral("%1–%2 %3 %4")
            .arg(start.day())
            .arg(end.day())
            .arg(tableDatesShortMonth(start.month(), locale))
            .arg(start.year());
    if (start.year() == end.year())
        return QStringLiteral("%1 %2 – %3 %4 %5")
            .arg(start.day())
            .arg(tableDatesShortMonth(start.month(), locale))
            .arg(end.day())
            .arg(tableDatesShortMonth(end.month(), locale))
            .arg(end.year());
    return tableHumanDay(start, locale) + QStringLiteral(" – ") + tableHumanDay(end, locale);
}

QString orvikTableWhen(const QString& locale, const QDateTime& when, const QDateTime& now, bool grouped, bool year) {
    const QString time = foundation::tillTime(when);
    if (grouped) return time;
    const QDateTime a(tableDatesLocalDay(when), QTime(0, 0), Qt::LocalTime);
    const QDateTime b(tableDatesLocalDay(now), QTime(0, 0), Qt::LocalTime);
    const qint64 periods = a.msecsTo(b) / (24LL * 3600 * 1000);  // truncates towards zero
    const bool sw = tableDatesSwahili(locale);
    if (periods == 1) return (sw ? QStringLiteral("Jana") : QStringLiteral("Yesterday")) + QStringLiteral(" · ") + time;
    if (periods == 0) return (sw ? QStringLiteral("Leo") : QStringLiteral("Today")) + QStringLiteral(" · ") + time;
    const bool withYear = year || tableDatesLocalDay(when).year() != tableDatesLocalDay(now).year();
    return orvikTableDate(locale, when, false, withYear, now) + QStringLiteral(" · ") + time;
}

QString orvikTableDate(const QString& locale, const QDateTime& date, bool weekday, bool year, const QDateTime& now) {
    const QDate day = tableDatesLocalDay(date);
    QString text = tableHumanDay(day, locale);
    const QDateTime current = now.isValid() ? now : QDateTime::currentDateTime();
    if (!year && day.year() == tableDatesLocalDay(current).year()) text.truncate(text.lastIndexOf(QLatin1Char(' ')));
    if (weekday) {
        static const char* en[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        static const char* sw[] = {"Jtt", "Jnn", "Jtn", "Alh", "Iju", "Jms", "Jpl"};
        text =
            QString::fromLatin1((tableDatesSwahili(locale) ? sw : en)[day.dayOfWeek() - 1]) + QLatin1Char(' ') + text;
    }
    return text;
}

QString orvikTableWindowText(const QString& locale, const std::optional<QDateTime>& from,
                             const std::optional<QDateTime>& to, bool arrow, bool withTime) {
    const auto bound = [&](const QDateTime& t) {
        QString text = tableHumanDay(tableDatesLocalDay(t), locale);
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
    if (!arrow && !withTime) return tableHumanRange(tableDatesLocalDay(*from), tableDatesLocalDay(*to), locale);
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
