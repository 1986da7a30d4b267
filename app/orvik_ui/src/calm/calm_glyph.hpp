#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace orvik_ui::calm_detail {

// One icon-font glyph in a fixed square, coloured at paint time so theme changes follow.
class CalmGlyph : public QWidget {
 public:
  CalmGlyph(char32_t glyph, double size, std::function<QColor(const QWidget*)> color,
            QWidget* parent = nullptr);
  void setGlyph(char32_t glyph);
  char32_t glyph() const { return glyph_; }
  void setNudge(double dy) { nudge_ = dy; update(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  char32_t glyph_;
  double size_;
  double nudge_ = 0;
  std::function<QColor(const QWidget*)> color_;
};

// Paints a soft outer glow around a rounded rectangle (a blurred shadow without offset).
void paintGlow(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double blur,
               double spread);

}  // namespace orvik_ui::calm_detail
