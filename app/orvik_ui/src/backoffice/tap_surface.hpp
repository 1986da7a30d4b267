#pragma once
// A self-painted view that calls its tap action on a click, Enter or Space.

#include <QWidget>

#include <functional>

namespace orvik_ui::backoffice {

// A self-painted view that calls its tap action on a click inside it or on Enter or Space,
// and tracks whether the pointer hovers over it. Without an action it ignores taps.
class OrvikTapSurface : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikTapSurface(std::function<void()> onTap, QWidget* parent = nullptr);
    bool isTappable() const { return static_cast<bool>(onTap_); }
    bool hovered() const { return hover_; }

  protected:
    void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
    // Called when the pointer enters or leaves; repaints unless overridden.
    virtual void hoverChanged(bool hovered);

    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

  private:
    std::function<void()> onTap_;
    bool hover_ = false;
};

}  // namespace orvik_ui::backoffice
