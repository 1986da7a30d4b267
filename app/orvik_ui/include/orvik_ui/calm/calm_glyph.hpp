#pragma once
// Small painted pieces the families share: a themed icon-font glyph and a tinted pill.

#include "orvik_ui/foundation/text_style.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

namespace orvik_ui::calm {

// One icon-font glyph in a fixed square, coloured at paint time so theme changes follow.
class CalmGlyph : public QWidget {
  public:
    CalmGlyph(char32_t glyph, double size, std::function<QColor(const QWidget*)> color, QWidget* parent = nullptr);
    void setGlyph(char32_t glyph);
    char32_t glyph() const { return glyph_; }
    void setNudge(double dy) {
        nudge_ = dy;
        update();
    }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    char32_t glyph_;
    double size_;
    double nudge_ = 0;
    std::function<QColor(const QWidget*)> color_;
};

// A small pill in the accent tint holding a short text (a card's tag, a status).
class CalmTintPill : public QWidget {
  public:
    CalmTintPill(const QString& text, double size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    foundation::OrvikTextStyle style() const;
    QString text_;
    double size_;
};

// Paints a soft outer glow around a rounded rectangle (a blurred shadow without offset).
void paintGlow(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double blur, double spread);

}  // namespace orvik_ui::calm
