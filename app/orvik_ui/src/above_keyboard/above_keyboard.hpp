#pragma once
// Keeps its content above the on-screen keyboard.

#include <QWidget>

namespace orvik_ui::above_keyboard {

// Pads its one child at the bottom by the keyboard inset in effect and tells everything
// below it that there is no inset left, so nothing inside counts the keyboard twice.
// The inset is the nearest "orvikKeyboardInset" fact above it (tests and embedders set
// it), else the height of the platform's on-screen keyboard.
class AboveKeyboard : public QWidget {
    Q_OBJECT
  public:
    explicit AboveKeyboard(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }
    // The bottom inset a view sees: 0 below an AboveKeyboard.
    static double keyboardInsetOf(const QWidget* widget);
    double padding() const { return padding_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void follow();
    QWidget* child_;
    double padding_ = 0;
};

}  // namespace orvik_ui::above_keyboard
