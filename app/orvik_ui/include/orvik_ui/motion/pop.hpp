#pragma once
// A springy scale pulse when a watched value changes.

#include "orvik_ui/motion/single_child_box.hpp"

#include <QVariant>

#include <chrono>
#include <functional>

namespace orvik_ui::motion {

class OrvikAnimationController;

// A springy scale pulse when the watched value changes.
class OrvikPop : public OrvikSingleChildBox {
    Q_OBJECT
  public:
    struct Options {
        bool popOnShow = false;
        std::function<bool(const QVariant&, const QVariant&)> when;
        std::chrono::milliseconds duration = std::chrono::milliseconds(200);
        QPointF alignment = QPointF(0.5, 0.5);  // fractions of the size
    };
    OrvikPop(QWidget* child, QVariant value, Options options, QWidget* parent = nullptr);

    void setValue(const QVariant& value);
    double scale() const;
    double startScale() const { return start_; }
    static double popScale(double start, double t);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void pop(double start);
    QVariant value_;
    Options options_;
    OrvikAnimationController* run_;
    double start_ = 1;
    bool shown_ = false;
};

}  // namespace orvik_ui::motion
