#pragma once
// A row of price-break rungs, the reached one filled.

#include "backoffice/tap_surface.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

namespace orvik_ui::backoffice {

struct OrvikPriceRung {
    QString price;
    QString range;
    bool reached = false;
};

// A row of price-break rungs of equal width; the reached rung is filled.
class OrvikPriceLadder : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikPriceLadder(std::vector<OrvikPriceRung> rungs, QWidget* parent = nullptr);
    // The rung views, in order ("ladder.rung").
    const std::vector<QWidget*>& rungViews() const { return rungs_; }
    static QColor rungFill(const OrvikPriceRung& rung, const QWidget* context);

  private:
    std::vector<QWidget*> rungs_;
};

}  // namespace orvik_ui::backoffice
