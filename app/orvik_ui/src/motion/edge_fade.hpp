#pragma once
// A gradient band at one edge of a scrolling area.

#include <QColor>
#include <QWidget>

namespace orvik_ui::motion {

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
