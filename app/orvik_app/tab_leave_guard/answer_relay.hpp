#pragma once
// Carries a dialog's yes-or-no answer to the coroutine that awaits it.

#include <QObject>

namespace orvik_app::tab_leave_guard {

class AnswerRelay : public QObject {
    Q_OBJECT
  signals:
    void answered(bool yes);
};

}  // namespace orvik_app::tab_leave_guard
