#pragma once
// A view at full width, or at a minimum width in a sideways scroller when the room is less.

#include <QWidget>

#include <array>

class QScrollArea;

namespace orvik_ui::backoffice {

// Below `minWidth` the child keeps that width inside a horizontal scroller (its thumb
// always visible, 10 below the child for it) under a fade mask ("orvik.sideways.fade")
// that hides the last 36 pixels of each side that can still be scrolled to.
class OrvikSidewaysBelow : public QWidget {
    Q_OBJECT
  public:
    OrvikSidewaysBelow(double minWidth, QWidget* child,
                       const QString& scrollKey = QStringLiteral("orvik.sideways.scroll"), QWidget* parent = nullptr);
    bool scrolls() const;
    void setMinWidth(double minWidth);
    double minWidth() const { return minWidth_; }
    QScrollArea* scroller() const { return scroll_; }
    QWidget* child() const { return child_; }
    // Scrolled-off widths on the left and the right.
    double before() const;
    double after() const;
    // The mask's alpha at stops 0, f, 1 − f and 1 (0 transparent, 1 visible) and f.
    std::array<double, 4> fadeAlphas() const;
    double fadeStop() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    void arrange();
    double minWidth_;
    QWidget* child_;
    QScrollArea* scroll_;
    QWidget* fade_;
};

}  // namespace orvik_ui::backoffice
