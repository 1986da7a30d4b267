#pragma once
// The refusal shake of a view and the controller that triggers it.

#include "orvik_ui/motion/single_child_box.hpp"

#include <QPointer>

#include <chrono>

namespace orvik_ui::motion {

class OrvikAnimationController;
class OrvikShake;

// Triggers the refusal shake of the one OrvikShake attached to it.
class OrvikShakeController {
  public:
    void shake();
    OrvikShake* attached() const { return attached_; }

  private:
    friend class OrvikShake;
    QPointer<OrvikShake> attached_;
};

// Three horizontal oscillations whose size falls linearly to nothing.
class OrvikShake : public OrvikSingleChildBox {
    Q_OBJECT
  public:
    OrvikShake(OrvikShakeController* controller, QWidget* child, double amplitude = 8,
               std::chrono::milliseconds duration = std::chrono::milliseconds(300), QWidget* parent = nullptr);
    ~OrvikShake() override;

    // Rebuilding with other parameters: a new controller re-attaches; the duration follows.
    void rebuild(OrvikShakeController* controller, double amplitude, std::chrono::milliseconds duration);
    double offset() const;
    static double displacement(double amplitude, double t);

  private:
    friend class OrvikShakeController;
    void shakeNow();
    void attach(OrvikShakeController* c);
    void detach(OrvikShakeController* c);

    OrvikShakeController* controller_ = nullptr;
    double amplitude_;
    OrvikAnimationController* run_;
};

}  // namespace orvik_ui::motion
