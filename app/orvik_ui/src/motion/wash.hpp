#pragma once
// A fading tint behind a view when a watched value changes.

#include "orvik_ui/motion/single_child_box.hpp"

#include <QVariant>

#include <chrono>

namespace orvik_ui::motion {

class OrvikAnimationController;

// A fading tint behind the child when the watched value changes.
class OrvikWash : public OrvikSingleChildBox {
    Q_OBJECT
  public:
    OrvikWash(QWidget* child, QVariant value, std::chrono::milliseconds duration = std::chrono::milliseconds(600),
              double borderRadius = 0, QWidget* parent = nullptr);

    void setValue(const QVariant& value);
    double washValue() const;
    QColor washColor() const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QVariant value_;
    std::chrono::milliseconds duration_;
    double radius_;
    OrvikAnimationController* fade_;
};

}  // namespace orvik_ui::motion
