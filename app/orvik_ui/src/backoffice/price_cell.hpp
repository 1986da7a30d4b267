#pragma once
// The price cell of a pricing grid.

#include "backoffice/cell_border.hpp"
#include "backoffice/tap_surface.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::backoffice {

enum class OrvikPriceCellTone { plain, quantityBreak, byHand, readOnly };
QString toString(OrvikPriceCellTone tone);  // "OrvikPriceCellTone.byHand"

struct OrvikPriceCellOptions {
    QString caption;
    std::optional<QString> listPrice;
    QString price;
    OrvikPriceCellTone tone = OrvikPriceCellTone::plain;
    bool focused = false;
    bool highlighted = false;
    std::function<void()> onTap;
    QWidget* editor = nullptr;  // shown in place of the price
    double height = 46;
};

// The price cell of a pricing grid: where the price comes from, above the price.
class OrvikPriceCell : public OrvikTapSurface {
    Q_OBJECT
  public:
    explicit OrvikPriceCell(OrvikPriceCellOptions options, QWidget* parent = nullptr);
    std::optional<QColor> fillColor() const;
    std::optional<OrvikCellBorder> border() const;
    QColor captionColor() const;
    // The caption line as shown: the caption in capitals, then the list price when given.
    QString captionText() const;
    const OrvikPriceCellOptions& options() const { return options_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikPriceCellOptions options_;
};

}  // namespace orvik_ui::backoffice
