#pragma once

#include "orvik_ui/motion/single_child_box.hpp"

#include <QPointer>
#include <QVariant>

#include <chrono>
#include <functional>
#include <optional>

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
