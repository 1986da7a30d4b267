#pragma once
// A small state dot.

#include "orvik_ui/backoffice/app_module.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace orvik_ui::backoffice {

enum class OrvikStateDot { none, good, bad, todo, check };
QString toString(OrvikStateDot state);  // "OrvikStateDot.todo"

// A small state dot.
class OrvikDot : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikDot(OrvikStateDot state, double size = 8, QWidget* parent = nullptr);
    OrvikStateDot state() const { return state_; }
    // The disc's fill, transparent for the `todo` ring; the ring colour when it is one.
    QColor fillColor() const;
    std::optional<QColor> ringColor() const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikStateDot state_;
    double size_;
};

}  // namespace orvik_ui::backoffice
