#pragma once
// The main button pinned to the bottom of a phone form.

#include "backoffice/tap_surface.hpp"

#include <QString>
#include <QWidget>

namespace orvik_ui::backoffice {

// The main button pinned to the bottom of a phone form, with an optional note above.
class OrvikPinnedAction : public QWidget {
    Q_OBJECT
  public:
    OrvikPinnedAction(QWidget* action, QWidget* note = nullptr, QWidget* parent = nullptr);
    // A note as plain text in the pinned action's note style.
    static QWidget* noteText(const QString& text);
};

}  // namespace orvik_ui::backoffice
