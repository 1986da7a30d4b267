#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <array>
#include <optional>

namespace orvik_ui::motion {

class OrvikAnimationController;

// The animated check mark of a finished action: a disc springs open and a tick draws itself.
class OrvikDoneTick : public QWidget {
  Q_OBJECT
 public:
  // A transparent `color` means no disc; no stroke width means max(size / 18, 2).
  OrvikDoneTick(double size, const QColor& color, const QColor& tickColor,
                std::optional<double> strokeWidth = std::nullopt, QWidget* parent = nullptr);

  static double resolvedStroke(double size, std::optional<double> strokeWidth);
  // Disc radius and tick progress at controller value t for a box of side s.
  static double discRadius(double t, double s);
  static double tickProgress(double t);
  // The three corners of the tick, from the box's top-left corner.
  static std::array<QPointF, 3> tickPoints(double s, bool disc);

  double progress() const;
  double strokeWidth() const { return stroke_; }
  bool hasDisc() const { return color_.alpha() > 0; }
  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent*) override;

 private:
  double size_;
  QColor color_, tickColor_;
  double stroke_;
  OrvikAnimationController* run_;
  bool started_ = false;
};

enum class OrvikAxisDirection { up, right, down, left };

// A gradient band at one edge of a scrolling area, fading the content into the background.
class OrvikEdgeFade : public QWidget {
  Q_OBJECT
 public:
  OrvikEdgeFade(QWidget* child, const QColor& color, OrvikAxisDirection edge, double extent, bool visible = true,
                QWidget* parent = nullptr);
  QWidget* child() const { return child_; }
  // The band's rectangle, empty when not visible.
  QRect bandRect() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  class Band;
  QWidget* child_;
  Band* band_;
  OrvikAxisDirection edge_;
  double extent_;
  bool visible_;
};

}  // namespace orvik_ui::motion
