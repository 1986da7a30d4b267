#pragma once
// The short time texts of the sign-in screens, in the device's local time zone. locale is the
// active catalogue's name ("en" or "sw").

#include <QDateTime>
#include <QString>

namespace orvik_app::auth {

// "07:05".
QString authClock(const QDateTime& at);
// "Today 07:05", "Yesterday 23:59", else the list date (no year when it is this year), " · ",
// the clock.
QString authWhen(const QString& locale, const QDateTime& at, const QDateTime& now = QDateTime::currentDateTime());
// The list date with its weekday, " · ", the clock.
QString authNow(const QString& locale, const QDateTime& at, const QDateTime& now = QDateTime::currentDateTime());
// The first word of a trimmed name; a name of blanks only comes back as it came.
QString authFirstName(const QString& name);

}  // namespace orvik_app::auth
