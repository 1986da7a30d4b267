#pragma once
// The one way a moment's clock time is written: "HH:MM" in the date-time's own zone.

#include <QDateTime>
#include <QString>

namespace orvik_ui::foundation {

QString tillTime(const QDateTime& at);

}  // namespace orvik_ui::foundation
