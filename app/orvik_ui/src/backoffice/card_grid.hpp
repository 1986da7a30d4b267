#pragma once
// Cards in rows of equal width and height.

#include "backoffice/tap_surface.hpp"
#include "orvik_ui/layout/placed_box.hpp"

#include <QWidget>

#include <vector>

namespace orvik_ui::backoffice {

// Cards in rows of equal width and equal height; the caller picks the column count.
class OrvikCardGrid : public layout::OrvikPlacedBox {
    Q_OBJECT
  public:
    OrvikCardGrid(std::vector<QWidget*> children, int columns, double gap, QWidget* parent = nullptr);
    int columns() const { return columns_; }
    QSize sizeHint() const override;

  protected:
    std::vector<QRect> place(int width, int* height) const override;

  private:
    int columns_;
    double gap_;
};

}  // namespace orvik_ui::backoffice
