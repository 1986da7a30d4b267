#pragma once
// The face of a compact card: the surface colour in a rounded rectangle,
// repainted when the theme changes.

#include <QWidget>

namespace orvik_ui::compact {

class CompactSurface : public QWidget {
  public:
    CompactSurface();

  protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace orvik_ui::compact
