#include "orvik_ui/foundation/till_time.hpp"

namespace orvik_ui::foundation {

QString tillTime(const QDateTime& at) {
    const QTime t = at.time();
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

}  // namespace orvik_ui::foundation
