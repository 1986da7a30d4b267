#pragma once
// One quantity break as a pill, or the button that adds one.

#include "backoffice/cell_border.hpp"
#include "backoffice/tap_surface.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::backoffice {

struct OrvikBreakChipOptions {
    bool add = false;
    QString from;
    QString price;
    std::function<void()> onRemove;
    std::function<void()> onTap;
    bool highlighted = false;
};

// One quantity break as a pill ("12+  TSh 900"), or the round button that adds one.
class OrvikBreakChip : public OrvikTapSurface {
    Q_OBJECT
  public:
    explicit OrvikBreakChip(OrvikBreakChipOptions options, QWidget* parent = nullptr);
    std::optional<QColor> fillColor() const;
    std::optional<OrvikCellBorder> border() const;
    double paddingLeft() const { return options_.add ? 0 : 10; }
    double paddingRight() const;
    // The cross that removes the break; null without `onRemove` or on the add button.
    QWidget* removeButton() const { return remove_; }
    QString text() const;  // from, two spaces, price
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    OrvikBreakChipOptions options_;
    QWidget* remove_ = nullptr;
};

}  // namespace orvik_ui::backoffice
