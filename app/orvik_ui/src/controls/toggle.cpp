#include "orvik_ui/controls/toggle.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace orvik_ui::controls {

using foundation::compact;
using foundation::lerpColor;
using foundation::OrvikCompactTokens;
using foundation::watchOrvikTheme;

OrvikToggle::OrvikToggle(bool value, std::function<void(bool)> onChanged, const QString& label, const QString& key,
                         QWidget* parent)
    : QAbstractButton(parent),
      value_(value),
      position_(value ? 1 : 0),
      onChanged_(std::move(onChanged)),
      anim_(new QVariantAnimation(this)) {
    setObjectName(key);
    setAccessibleName(label);
    setCheckable(true);
    setChecked(value_);
    setEnabled(static_cast<bool>(onChanged_));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(onChanged_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFixedSize(46, 28);
    anim_->setEasingCurve(QEasingCurve::Linear);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        position_ = v.toDouble();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        setChecked(value_);
        if (onChanged_) onChanged_(!value_);
    });
    watchOrvikTheme(this);
}

void OrvikToggle::setValue(bool value) {
    if (value == value_) return;
    value_ = value;
    setChecked(value_);
    anim_->stop();
    // Reduced motion moves the knob at once.
    const auto duration = motion::OrvikMotion::of(this, std::chrono::milliseconds(150));
    if (duration.count() <= 0) {
        position_ = value_ ? 1.0 : 0.0;
        update();
        return;
    }
    anim_->setDuration(static_cast<int>(duration.count()));
    anim_->setStartValue(position_);
    anim_->setEndValue(value_ ? 1.0 : 0.0);
    anim_->start();
}

QColor OrvikToggle::trackColor() const {
    const OrvikCompactTokens& t = compact(this);
    return value_ ? t.accent : t.inkFaint;
}

void OrvikToggle::paintTrack(QPainter& p, const QRectF& box, const QColor& fill, double position, double opacity) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity);
    QPainterPath track;
    track.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(track, fill);
    const double d = 20;
    const double left = box.left() + 4 + (box.width() - 8 - d) * position;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Qt::white));
    p.drawEllipse(QRectF(left, box.center().y() - d / 2, d, d));
    p.restore();
}

void OrvikToggle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const OrvikCompactTokens& t = compact(this);
    // The fill follows the knob so colour and position change together.
    paintTrack(p, QRectF(0, 0, 46, 28), lerpColor(t.inkFaint, t.accent, position_), position_, trackOpacity());
}

}  // namespace orvik_ui::controls
