#pragma once
// A 0..1 value that runs forward or in reverse over a duration.

#include <QObject>

class QVariantAnimation;

namespace orvik_ui::motion {

// A value between 0 and 1 that runs forward or in reverse over a duration, ticking with
// the event loop; running from the current value takes the matching share of the time.
class OrvikAnimationController : public QObject {
    Q_OBJECT
  public:
    explicit OrvikAnimationController(int durationMs, QObject* parent = nullptr, double initial = 0);

    double value() const { return value_; }
    bool isAnimating() const;
    int duration() const { return duration_; }
    void setDuration(int ms) { duration_ = ms; }
    void setReverseDuration(int ms) { reverseDuration_ = ms; }

    void setValue(double v);         // stops any run
    void forward(double from = -1);  // from < 0: from the current value
    void reverse();
    void animateTo(double target, int ms);
    void stop();

  signals:
    void ticked(double value);

  private:
    void runTo(double target, int fullDurationMs, bool proportional);
    double value_;
    int duration_;
    int reverseDuration_ = -1;
    QVariantAnimation* anim_;
};

}  // namespace orvik_ui::motion
