#pragma once
// Parts of the app's bars by which the user moves and maximises the window.

#include <QWidget>

namespace orvik_ui::window_frame {

class OrvikWindowControls;

// Around its child: a drag moves the window, a double click maximises or restores it and,
// with window controls, a right click opens the system window menu. Presses the child does
// not take reach it; without controls in reach it asks the host window's channel.
class OrvikWindowDragArea : public QWidget {
    Q_OBJECT
  public:
    // With `controls` given those are used; otherwise the enclosing frame's, else the channel.
    explicit OrvikWindowDragArea(QWidget* child, OrvikWindowControls* controls = nullptr, QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    OrvikWindowControls* controls() const;
    OrvikWindowControls* own_;
    QPoint pressAt_;
    bool pressed_ = false;
    bool dragging_ = false;
};

}  // namespace orvik_ui::window_frame
