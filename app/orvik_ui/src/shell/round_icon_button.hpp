#pragma once
// A round button holding one icon, announced with a label.

#include "backoffice/tap_surface.hpp"

#include <QColor>

#include <optional>

namespace orvik_ui::shell {

struct OrvikRoundIconButtonOptions {
    char32_t icon = 0;
    QString label;  // announced, and the tooltip when `tooltip` is set
    std::function<void()> onTap;
    std::optional<QColor> iconColor;  // default: soft ink
    double size = 44;
    double iconSize = 19;
    std::optional<QColor> fillColor;  // default: surface
    QString key;
    bool tooltip = false;
};

class OrvikRoundIconButton : public backoffice::OrvikTapSurface {
    Q_OBJECT
  public:
    explicit OrvikRoundIconButton(OrvikRoundIconButtonOptions options, QWidget* parent = nullptr);
    const OrvikRoundIconButtonOptions& options() const { return options_; }
    QColor fillColor() const;
    QColor iconColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikRoundIconButtonOptions options_;
};

}  // namespace orvik_ui::shell
