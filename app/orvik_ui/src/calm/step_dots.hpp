#pragma once
// The step indicator of the calm screens.

#include <QColor>
#include <QWidget>

#include <vector>

namespace orvik_ui::motion {
class OrvikAnimationController;
}  // namespace orvik_ui::motion

namespace orvik_ui::calm {

// The step indicator: short bars, the current one long.
class OrvikStepDots : public QWidget {
    Q_OBJECT
  public:
    OrvikStepDots(int count, int index, QWidget* parent = nullptr);
    void setIndex(int index);
    int count() const { return count_; }
    int index() const { return index_; }
    // The current width of bar i (8 short, 32 long; between while moving).
    double barWidth(int i) const;
    QColor barColor(int i) const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void placeBars();
    int count_, index_, previous_;
    motion::OrvikAnimationController* run_;
    std::vector<QWidget*> bars_;
};

}  // namespace orvik_ui::calm
