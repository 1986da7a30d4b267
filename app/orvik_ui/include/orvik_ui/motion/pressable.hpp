#pragma once
// Press feedback for a tappable surface: shrink, darken, then tap.

#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/single_child_box.hpp"

#include <QColor>

#include <functional>
#include <optional>

class QTimer;

namespace orvik_ui::motion {

class OrvikAnimationController;

enum class OrvikPressShape { rectangle, circle };

struct OrvikPressableOptions {
    std::function<void()> onTap;
    std::function<void()> onLongPress;
    double pressedScale = 0.97;
    std::optional<QColor> pressColor;
    // A press colour that follows the theme, read at paint time when pressColor is not given.
    std::function<QColor()> pressColorFn;
    std::optional<double> borderRadius;
    OrvikPressShape shape = OrvikPressShape::rectangle;
    std::optional<OrvikHaptic> haptic;
    std::optional<QString> semanticLabel;
    bool semanticButton = false;
};

// Press feedback for a tappable surface: the child shrinks a little and darkens while a
// pointer is down; hover and keyboard focus tint it; Enter or Space activates it.
class OrvikPressable : public OrvikSingleChildBox {
    Q_OBJECT
  public:
    OrvikPressable(QWidget* child, OrvikPressableOptions options, QWidget* parent = nullptr);

    bool isInteractive() const;
    double pressValue() const;
    double currentScale() const;
    std::optional<QColor> highlightColor() const;
    std::optional<QColor> pressColor() const;
    bool hoverShown() const { return hover_; }
    bool focusShown() const { return focus_; }
    bool pointerDown() const { return down_; }
    const OrvikPressableOptions& options() const { return options_; }

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    class Overlay;
    void pointerDownAction();
    void pointerUpAction();
    void tap();
    void applyPress();

    OrvikPressableOptions options_;
    OrvikAnimationController* press_;
    Overlay* overlay_;
    QTimer* longPress_;
    bool hover_ = false, focus_ = false, down_ = false, longPressed_ = false;
};

}  // namespace orvik_ui::motion
