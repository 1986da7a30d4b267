#include "features/auth/auth_time_texts.hpp"

#include "orvik_ui/foundation/till_time.hpp"
#include "orvik_ui/table/table_dates.hpp"

#include <QRegularExpression>

namespace orvik_app::auth {

QString authClock(const QDateTime& at) { return orvik_ui::foundation::tillTime(at.toLocalTime()); }

QString authWhen(const QString& locale, const QDateTime& at, const QDateTime& now) {
    const bool swahili = locale == QLatin1String("sw");
    const QDateTime local = at.toLocalTime();
    const QDateTime localNow = now.toLocalTime();
    if (local.date() == localNow.date())
        return (swahili ? QStringLiteral("Leo ") : QStringLiteral("Today ")) + authClock(at);
    const QDate yesterday = QDateTime(localNow.date(), QTime(0, 0)).addSecs(-24 * 60 * 60).date();
    if (local.date() == yesterday)
        return (swahili ? QStringLiteral("Jana ") : QStringLiteral("Yesterday ")) + authClock(at);
    return orvik_ui::table::orvikTableDate(locale, local, false, false, localNow) + QStringLiteral(" · ") +
           authClock(at);
}

QString authNow(const QString& locale, const QDateTime& at, const QDateTime& now) {
    return orvik_ui::table::orvikTableDate(locale, at.toLocalTime(), true, false, now.toLocalTime()) +
           QStringLiteral(" · ") + authClock(at);
}

QString authFirstName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return name;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return trimmed.split(blanks).first();
}

}  // namespace orvik_app::auth
