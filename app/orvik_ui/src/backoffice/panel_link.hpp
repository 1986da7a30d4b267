#pragma once
// A small text link with a forward arrow.

#include "backoffice/tap_surface.hpp"

#include <QString>
#include <QWidget>

#include <functional>

namespace orvik_ui::backoffice {

// A small text link with a forward arrow.
class OrvikPanelLink : public OrvikTapSurface {
    Q_OBJECT
  public:
    OrvikPanelLink(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString label_;
};

}  // namespace orvik_ui::backoffice
