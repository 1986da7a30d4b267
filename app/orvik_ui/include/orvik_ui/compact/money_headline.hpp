#pragma once
// The large money figure at the top of a phone screen or summary panel.

#include "orvik_ui/compact/scale_down.hpp"

#include <QMargins>
#include <QWidget>

namespace orvik_ui::controls {
class OrvikFitFigure;
}  // namespace orvik_ui::controls

namespace orvik_ui::compact {

class OrvikLineText;

struct MoneyHeadlineOptions {
    QString caption;
    QString amount;
    QWidget* trailing = nullptr;
    double figureSize = 30;
    QMargins padding;
};

// The large money figure at the top of a phone screen or summary panel.
class MoneyHeadline : public QWidget {
    Q_OBJECT
  public:
    explicit MoneyHeadline(MoneyHeadlineOptions options, QWidget* parent = nullptr);
    OrvikLineText* captionView() const { return caption_; }
    controls::OrvikFitFigure* fitFigure() const { return fit_; }
    OrvikScaleDown* scaledRow() const { return scaled_; }

  private:
    OrvikLineText* caption_ = nullptr;
    controls::OrvikFitFigure* fit_ = nullptr;
    OrvikScaleDown* scaled_ = nullptr;
};

}  // namespace orvik_ui::compact
