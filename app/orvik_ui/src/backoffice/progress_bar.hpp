#pragma once
// A thin capsule bar filled to a fraction.

#include "backoffice/tap_surface.hpp"

#include <QColor>
#include <QWidget>

#include <optional>

namespace orvik_ui::backoffice {

// A thin capsule bar filled to a fraction (clamped to 0..1).
class OrvikProgressBar : public QWidget {
    Q_OBJECT
  public:
    OrvikProgressBar(double value, double height = 6, std::optional<QColor> color = std::nullopt,
                     QWidget* parent = nullptr);
    double shownValue() const;  // the clamped value
    QColor fillColor() const;
    void setValue(double value);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    double value_;
    std::optional<QColor> color_;
};

}  // namespace orvik_ui::backoffice
