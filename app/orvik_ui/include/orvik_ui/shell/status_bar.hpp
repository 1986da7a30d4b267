#pragma once
// The thin bar along the bottom of wide windows.

#include <QWidget>

#include <vector>

namespace orvik_ui::shell {

struct OrvikStatusBarOptions {
    std::vector<QWidget*> leading;   // the left group
    QWidget* middle = nullptr;       // after the left group, taking what is left
    std::vector<QWidget*> trailing;  // the right group, at most half the width
    double leftPadding = 20;
};

// Neighbours are separated by a middle dot. The left group and the middle item share the
// room the right group leaves in equal halves; neither gets what the other leaves unused.
// Groups clip their content; they never scroll.
class OrvikStatusBar : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikStatusBar(OrvikStatusBarOptions options, QWidget* parent = nullptr);
    QWidget* leadingGroup() const { return leading_; }
    QWidget* trailingGroup() const { return trailing_; }
    QWidget* middleBox() const { return middleBox_; }
    QSize sizeHint() const override { return QSize(800, 30); }

  protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikStatusBarOptions options_;
    QWidget* leading_ = nullptr;
    QWidget* trailing_ = nullptr;
    QWidget* middleSeparator_ = nullptr;
    QWidget* middleBox_ = nullptr;
};

}  // namespace orvik_ui::shell
