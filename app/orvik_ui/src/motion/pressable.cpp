#include "orvik_ui/motion/pressable.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace orvik_ui::motion {

using foundation::compact;
using foundation::watchOrvikTheme;
using foundation::withAlpha;

// Paints the highlight and the press wash over the child.
class OrvikPressable::Overlay : public QWidget {
  public:
    explicit Overlay(OrvikPressable* owner) : QWidget(owner->child()), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const auto highlight = owner_->highlightColor();
        const auto& o = owner_->options();
        const auto pressColor = owner_->pressColor();
        const double press = owner_->pressValue();
        if (!highlight && (!pressColor || press == 0)) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const QRectF box(rect());
        if (o.shape == OrvikPressShape::circle)
            shape.addEllipse(box);
        else if (o.borderRadius)
            shape.addRoundedRect(box, *o.borderRadius, *o.borderRadius);
        else
            shape.addRect(box);
        if (highlight) p.fillPath(shape, *highlight);
        if (pressColor && press != 0) {
            QColor c = *pressColor;
            c.setAlphaF(static_cast<float>(c.alphaF() * press));
            p.fillPath(shape, c);
        }
    }

  private:
    OrvikPressable* owner_;
};

OrvikPressable::OrvikPressable(QWidget* child, OrvikPressableOptions options, QWidget* parent)
    : OrvikSingleChildBox(child, parent),
      options_(std::move(options)),
      press_(new OrvikAnimationController(80, this)),
      overlay_(new Overlay(this)),
      longPress_(new QTimer(this)) {
    press_->setReverseDuration(160);
    connect(press_, &OrvikAnimationController::ticked, this, [this] { applyPress(); });
    longPress_->setSingleShot(true);
    longPress_->setInterval(500);
    connect(longPress_, &QTimer::timeout, this, [this] {
        if (!down_ || !options_.onLongPress) return;
        longPressed_ = true;
        options_.onLongPress();
    });
    if (options_.semanticLabel) setAccessibleName(*options_.semanticLabel);
    setProperty("orvikSemanticButton", options_.semanticButton);
    setFocusPolicy(isInteractive() ? Qt::StrongFocus : Qt::NoFocus);
    if (isInteractive()) setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    watchOrvikTheme(this);
}

bool OrvikPressable::isInteractive() const {
    return static_cast<bool>(options_.onTap) || static_cast<bool>(options_.onLongPress);
}

double OrvikPressable::pressValue() const { return press_->value(); }

double OrvikPressable::currentScale() const {
    if (options_.pressedScale >= 1) return 1;
    return 1 - (1 - options_.pressedScale) * easeOutCubic(press_->value());
}

std::optional<QColor> OrvikPressable::pressColor() const {
    if (options_.pressColor) return options_.pressColor;
    if (options_.pressColorFn) return options_.pressColorFn();
    return std::nullopt;
}

std::optional<QColor> OrvikPressable::highlightColor() const {
    if (!isInteractive() || !(hover_ || focus_)) return std::nullopt;
    return withAlpha(compact(this).ink, focus_ ? 0.08 : 0.05);
}

void OrvikPressable::applyPress() {
    if (options_.pressedScale < 1) {
        const double s = currentScale();
        setChildScale(s, s, QPointF(0.5, 0.5));
    }
    overlay_->update();
}

void OrvikPressable::resizeEvent(QResizeEvent* e) {
    OrvikSingleChildBox::resizeEvent(e);
    if (child()) overlay_->setGeometry(child()->rect());
    overlay_->raise();
}

void OrvikPressable::pointerDownAction() {
    down_ = true;
    if (OrvikMotion::reduced(this))
        press_->setValue(1);
    else
        press_->forward();
}

void OrvikPressable::pointerUpAction() {
    if (!down_) return;
    down_ = false;
    if (OrvikMotion::reduced(this))
        press_->setValue(0);
    else
        press_->reverse();
}

void OrvikPressable::tap() {
    if (!options_.onTap) return;
    if (options_.haptic) OrvikFeedback::instance().haptic(*options_.haptic);
    options_.onTap();
}

void OrvikPressable::mousePressEvent(QMouseEvent* e) {
    // Only the primary button alone presses; right clicks and chords show nothing.
    if (!isInteractive() || e->buttons() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    longPressed_ = false;
    pointerDownAction();
    if (options_.onLongPress) longPress_->start();
    e->accept();
}

void OrvikPressable::mouseReleaseEvent(QMouseEvent* e) {
    const bool wasDown = down_;
    longPress_->stop();
    pointerUpAction();
    if (wasDown && !longPressed_ && rect().contains(e->position().toPoint())) tap();
    longPressed_ = false;
    e->accept();
}

void OrvikPressable::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (isInteractive() && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)) {
        tap();
        return;
    }
    OrvikSingleChildBox::keyPressEvent(e);
}

void OrvikPressable::enterEvent(QEnterEvent* e) {
    if (!hover_) {
        hover_ = true;
        overlay_->update();
    }
    OrvikSingleChildBox::enterEvent(e);
}

void OrvikPressable::leaveEvent(QEvent* e) {
    if (hover_) {
        hover_ = false;
        overlay_->update();
    }
    OrvikSingleChildBox::leaveEvent(e);
}

void OrvikPressable::focusInEvent(QFocusEvent* e) {
    focus_ = true;
    overlay_->update();
    OrvikSingleChildBox::focusInEvent(e);
}

void OrvikPressable::focusOutEvent(QFocusEvent* e) {
    focus_ = false;
    overlay_->update();
    OrvikSingleChildBox::focusOutEvent(e);
}

}  // namespace orvik_ui::motion
