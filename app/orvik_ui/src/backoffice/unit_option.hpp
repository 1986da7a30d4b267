#pragma once
// One selectable row of a unit picker.

#include "backoffice/cell_border.hpp"
#include "backoffice/tap_surface.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::backoffice {

struct OrvikUnitOptionOptions {
    QString label;
    QString detail;
    QString price;
    std::optional<QString> perUnit;
    bool selected = false;
    std::function<void()> onTap;
    bool large = false;  // the picker is a touch sheet
};

// One selectable row of a unit picker: a radio circle, the unit and its price.
class OrvikUnitOption : public OrvikTapSurface {
    Q_OBJECT
  public:
    explicit OrvikUnitOption(OrvikUnitOptionOptions options, QWidget* parent = nullptr);
    std::optional<QColor> fillColor() const;  // none: no fill at all
    std::optional<OrvikCellBorder> border() const;
    double cornerRadius() const { return options_.large ? 18 : 14; }
    const OrvikUnitOptionOptions& options() const { return options_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikUnitOptionOptions options_;
};

}  // namespace orvik_ui::backoffice
