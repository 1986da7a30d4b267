#pragma once
// A fixed gap under a view, only while the view has a height.

#include <QWidget>

namespace orvik_ui::backoffice {

// A height with the gap added when it is above 0, else 0.
double orvikWithGap(double height, double gap);
// The most a child may take under a maximum height: the maximum less the gap, never below 0.
double orvikGapChildMax(double maximum, double gap);

// Under a page header that lifts into the chrome (and becomes 0 high) the gap goes with it.
class OrvikGapBelow : public QWidget {
    Q_OBJECT
  public:
    OrvikGapBelow(double gap, QWidget* child = nullptr, QWidget* parent = nullptr);
    double gap() const { return gap_; }
    void setGap(double gap);
    QWidget* child() const { return child_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    int childHeight(int width) const;
    double gap_;
    QWidget* child_;
};

}  // namespace orvik_ui::backoffice
