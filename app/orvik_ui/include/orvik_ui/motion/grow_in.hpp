#pragma once
// A chart growing up from its baseline when its figures first arrive.

#include "orvik_ui/motion/single_child_box.hpp"

#include <chrono>

namespace orvik_ui::motion {

class OrvikAnimationController;

// A chart that grows up from its baseline when figures first arrive.
class OrvikGrowIn : public OrvikSingleChildBox {
    Q_OBJECT
  public:
    OrvikGrowIn(QWidget* child, bool play, std::chrono::milliseconds delay = std::chrono::milliseconds(0),
                QPointF alignment = QPointF(0.5, 1.0), QWidget* parent = nullptr);

    static std::chrono::milliseconds staggered(int index);
    // The vertical scale at controller value t for a run whose delay takes d of its time.
    static double growScale(double t, double delayFraction);

    void setPlay(bool play);
    double verticalScale() const;
    int runDuration() const;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void apply();
    bool play_;
    std::chrono::milliseconds delay_;
    QPointF alignment_;
    OrvikAnimationController* run_;
    bool shown_ = false;
};

}  // namespace orvik_ui::motion
