#pragma once
// The one-line note of a panel with nothing to show.

#include "backoffice/tap_surface.hpp"

#include <QString>
#include <QWidget>

namespace orvik_ui::backoffice {

// A one-line note in a panel with nothing to show.
class OrvikPanelEmpty : public QWidget {
    Q_OBJECT
  public:
    OrvikPanelEmpty(char32_t icon, const QString& message, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::backoffice
