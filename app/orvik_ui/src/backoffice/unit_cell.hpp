#pragma once
// The unit cell of a line grid, which opens the unit menu.

#include "backoffice/cell_border.hpp"
#include "backoffice/tap_surface.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::backoffice {

struct OrvikUnitCellOptions {
    QString label;
    std::optional<QString> detail;
    bool readOnly = false;
    bool focused = false;
    bool highlighted = false;
    std::function<void()> onTap;
};

// The unit cell of a line grid, beside the price cell; opens the unit menu.
class OrvikUnitCell : public OrvikTapSurface {
    Q_OBJECT
  public:
    explicit OrvikUnitCell(OrvikUnitCellOptions options, QWidget* parent = nullptr);
    std::optional<QColor> fillColor() const;
    std::optional<OrvikCellBorder> border() const;
    bool showsChevron() const { return !options_.readOnly; }
    QColor labelColor() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikUnitCellOptions options_;
};

}  // namespace orvik_ui::backoffice
