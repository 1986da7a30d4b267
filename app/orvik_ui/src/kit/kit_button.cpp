#include "orvik_ui/kit/kit_button.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_spinner.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvik_ui::kit {

using foundation::composite;
using foundation::KitColors;
using foundation::measureText;
using foundation::orvik;
using foundation::OrvikTextStyle;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using motion::OrvikMotion;

namespace {
constexpr double kIconGap = 6;
int sizeIndex(KitButtonSize s) { return static_cast<int>(s); }
}  // namespace

KitButton::KitButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (acceptsPresses() && onPressed_) onPressed_();
    });
    setEnabled(false);
    watchOrvikTheme(this);
}

void KitButton::setLabel(const QString& label) {
    setText(label);
    setAccessibleName(label);
    refresh();
}

void KitButton::setOnPressed(std::function<void()> handler) {
    onPressed_ = std::move(handler);
    setEnabled(static_cast<bool>(onPressed_));
    refresh();
}

void KitButton::setVariant(KitButtonVariant v) {
    variant_ = v;
    refresh();
}
void KitButton::setSize(KitButtonSize s) {
    size_ = s;
    refresh();
}
void KitButton::setLeadingIcon(std::optional<char32_t> icon) {
    leading_ = icon;
    refresh();
}
void KitButton::setTrailingIcon(std::optional<char32_t> icon) {
    trailing_ = icon;
    refresh();
}
void KitButton::setFullWidth(bool f) {
    fullWidth_ = f;
    setSizePolicy(f ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    refresh();
}
void KitButton::setIconOnly(bool i) {
    iconOnly_ = i;
    refresh();
}
void KitButton::setButtonHeight(std::optional<double> h) {
    height_ = h;
    refresh();
}
void KitButton::setHorizontalPadding(std::optional<double> p) {
    padding_ = p;
    refresh();
}
void KitButton::setCornerRadius(std::optional<double> r) {
    radius_ = r;
    refresh();
}
void KitButton::setBorderless(bool b) {
    borderless_ = b;
    refresh();
}
void KitButton::setLabelStyle(std::optional<OrvikTextStyle> s) {
    labelStyle_ = std::move(s);
    refresh();
}
void KitButton::setFillResolver(std::function<std::optional<QColor>(const KitButtonState&)> r) {
    fillResolver_ = std::move(r);
    update();
}
void KitButton::setForegroundResolver(std::function<std::optional<QColor>(const KitButtonState&)> r) {
    fgResolver_ = std::move(r);
    update();
}

void KitButton::setBusy(bool busy) {
    busy_ = busy;
    if (busy_ && !spinTimer_) spinTimer_ = startTimer(16);
    if (!busy_ && spinTimer_) {
        killTimer(spinTimer_);
        spinTimer_ = 0;
    }
    setCursor(busy_ ? Qt::ArrowCursor : Qt::PointingHandCursor);
    refresh();
}

void KitButton::refresh() {
    updateGeometry();
    update();
}

bool KitButton::acceptsPresses() const { return isEnabled() && !busy_ && onPressed_; }

double KitButton::buttonHeight() const {
    if (height_) return *height_;
    static const double heights[] = {32, 36, 40};
    return heights[sizeIndex(size_)];
}

double KitButton::horizontalPadding() const {
    if (padding_) return *padding_;
    static const double paddings[] = {12, 16, 20};
    return paddings[sizeIndex(size_)];
}

double KitButton::cornerRadius() const { return radius_ ? *radius_ : orvik(this).radii[1]; }

OrvikTextStyle KitButton::labelStyle() const {
    if (labelStyle_) return *labelStyle_;
    return orvik(this).textStyles[sizeIndex(size_)].withWeight(500);
}

KitButtonState KitButton::state() const {
    return KitButtonState{hovered_ || underMouse(), isDown(), hasFocus(), isEnabled() && !busy_};
}

QColor KitButton::fillColor() const {
    const KitButtonState s = state();
    if (fillResolver_)
        if (auto c = fillResolver_(s)) return *c;
    const KitColors& k = orvik(this).colors;
    const bool active = s.hovered || s.pressed;
    switch (variant_) {
        case KitButtonVariant::primary:
            return active ? withAlpha(k.primary, 0.9) : k.primary;
        case KitButtonVariant::secondary:
            return active ? composite(withAlpha(k.foreground, 0.05), k.secondary) : k.secondary;
        case KitButtonVariant::outline:
        case KitButtonVariant::ghost:
            return active ? k.accent : QColor(Qt::transparent);
        case KitButtonVariant::destructive:
            return active ? withAlpha(k.destructive, 0.9) : k.destructive;
        case KitButtonVariant::link:
            return QColor(Qt::transparent);
    }
    return QColor(Qt::transparent);
}

QColor KitButton::foregroundColor() const {
    const KitButtonState s = state();
    if (fgResolver_)
        if (auto c = fgResolver_(s)) return *c;
    const KitColors& k = orvik(this).colors;
    switch (variant_) {
        case KitButtonVariant::primary:
            return k.primaryForeground;
        case KitButtonVariant::secondary:
            return k.secondaryForeground;
        case KitButtonVariant::outline:
        case KitButtonVariant::ghost:
            return s.hovered ? k.accentForeground : k.foreground;
        case KitButtonVariant::destructive:
            return k.onDestructive;
        case KitButtonVariant::link:
            return k.primary;
    }
    return k.foreground;
}

double KitButton::contentWidth() const {
    const OrvikTextStyle style = labelStyle();
    const double iconSize = style.sizeOr() + 2;
    if (iconOnly_) return iconSize;
    double w = measureText(text(), style);
    if (leading_) w += iconSize + kIconGap;
    if (trailing_) w += iconSize + kIconGap;
    return w;
}

QSize KitButton::sizeHint() const {
    const double h = buttonHeight();
    if (iconOnly_) return QSize(static_cast<int>(std::ceil(h)), static_cast<int>(std::ceil(h)));
    return QSize(static_cast<int>(std::ceil(contentWidth() + 2 * horizontalPadding())), static_cast<int>(std::ceil(h)));
}

QSize KitButton::minimumSizeHint() const { return sizeHint(); }

bool KitButton::hitButton(const QPoint& pos) const { return !busy_ && QAbstractButton::hitButton(pos); }

void KitButton::keyPressEvent(QKeyEvent* e) {
    if (busy_) {
        e->ignore();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && acceptsPresses()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void KitButton::enterEvent(QEnterEvent* e) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void KitButton::leaveEvent(QEvent* e) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void KitButton::timerEvent(QTimerEvent* e) {
    if (e->timerId() == spinTimer_) {
        if (!OrvikMotion::reduced(this)) spinAngle_ = (spinAngle_ + 6) % 360;
        update();
        return;
    }
    QAbstractButton::timerEvent(e);
}

void KitButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitColors& k = orvik(this).colors;
    const double h = std::min<double>(buttonHeight(), height());
    const QRectF box(0.5, (height() - h) / 2 + 0.5, width() - 1.0, h - 1.0);
    const double radius = std::min(cornerRadius(), box.height() / 2);
    // Disabled kit buttons fade; a busy one stays opaque.
    if (!isEnabled()) p.setOpacity(0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    p.fillPath(shape, fillColor());
    if (!borderless_ && variant_ == KitButtonVariant::outline) p.strokePath(shape, QPen(k.input, 1));
    if (hasFocus() && !borderless_)
        p.strokePath(shape, QPen(k.ring, 2));
    else if (hasFocus())
        p.strokePath(shape, QPen(k.ring, 1.5));

    const QColor fg = foregroundColor();
    const OrvikTextStyle style = labelStyle().withColor(fg);
    const double iconSize = style.sizeOr() + 2;
    if (busy_) {
        KitSpinner::paintArc(p, QRectF(box.center().x() - 8, box.center().y() - 8, 16, 16), fg, spinAngle_);
        return;
    }
    if (iconOnly_) {
        if (leading_) paintIcon(p, box, *leading_, iconSize, fg);
        return;
    }
    double x = box.center().x() - contentWidth() / 2;
    if (leading_) {
        paintIcon(p, QRectF(x, box.top(), iconSize, box.height()), *leading_, iconSize, fg);
        x += iconSize + kIconGap;
    }
    const double tw = measureText(text(), style);
    paintTextIn(p, QRectF(x, box.top(), tw + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text(), style, false);
    if (variant_ == KitButtonVariant::link && state().hovered)
        p.fillRect(QRectF(x, box.center().y() + style.sizeOr() / 2 + 1, tw, 1), fg);
    x += tw + kIconGap;
    if (trailing_) paintIcon(p, QRectF(x, box.top(), iconSize, box.height()), *trailing_, iconSize, fg);
}

}  // namespace orvik_ui::kit
