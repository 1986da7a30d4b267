#pragma once
// The animated check mark of a finished action.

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

}  // namespace orvik_ui::motion
