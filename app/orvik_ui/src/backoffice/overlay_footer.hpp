#pragma once
// The buttons at the foot of an overlay form.

#include "orvik_ui/backoffice/app_module.hpp"
#include "orvik_ui/layout/placed_box.hpp"

#include <QWidget>

#include <vector>

namespace orvik_ui::backoffice {

// The buttons at the foot of an overlay form: a row at the end, or stacked when too wide.
class OrvikOverlayFooter : public layout::OrvikPlacedBox {
    Q_OBJECT
  public:
    explicit OrvikOverlayFooter(std::vector<QWidget*> children, QWidget* parent = nullptr);
    // Whether the buttons stand one under the other at the current width.
    bool isStacked() const { return rowWidth() > width(); }
    QSize sizeHint() const override;

  protected:
    std::vector<QRect> place(int width, int* height) const override;

  private:
    int rowWidth() const;  // the buttons side by side, 8 apart
};

}  // namespace orvik_ui::backoffice
