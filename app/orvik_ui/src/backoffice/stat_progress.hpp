#pragma once
// A thin progress bar with a caption line under it.

#include "backoffice/tap_surface.hpp"

#include <QString>
#include <QWidget>

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::backoffice {

class OrvikProgressBar;

// A thin progress bar with a caption line under it; `over` turns it bad.
class OrvikStatProgress : public QWidget {
    Q_OBJECT
  public:
    OrvikStatProgress(double fraction, const QString& label, const QString& detail, bool over = false,
                      QWidget* parent = nullptr);
    OrvikProgressBar* bar() const { return bar_; }
    kit::KitText* detailText() const { return detail_; }

  private:
    OrvikProgressBar* bar_;
    kit::KitText* detail_;
};

}  // namespace orvik_ui::backoffice
