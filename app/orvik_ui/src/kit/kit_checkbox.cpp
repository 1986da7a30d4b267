#include "orvik_ui/kit/kit_checkbox.hpp"

#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvik_ui::kit {

using foundation::KitTheme;
using foundation::measureText;
using foundation::orvik;
using foundation::OrvikTextStyle;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;

namespace {
constexpr double kBox = 16;
constexpr double kGap = 8;
}  // namespace

KitCheckbox::KitCheckbox(bool value, const QString& label, std::optional<QString> description,
                         std::function<void(bool)> onChanged, QWidget* parent)
    : QAbstractButton(parent), value_(value), description_(std::move(description)), onChanged_(std::move(onChanged)) {
    setText(label);
    setAccessibleName(label);
    if (description_) setAccessibleDescription(*description_);
    setCheckable(true);
    setChecked(value_);
    setEnabled(static_cast<bool>(onChanged_));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(onChanged_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The owner passes the new value back; the box never flips itself.
    connect(this, &QAbstractButton::clicked, this, [this] {
        setChecked(value_);
        if (onChanged_) onChanged_(!value_);
    });
    watchOrvikTheme(this);
}

QSize KitCheckbox::sizeHint() const {
    const KitTheme& k = orvik(this);
    double w = kBox + kGap + measureText(text(), k.textStyles[1].withWeight(500));
    double h = std::max(kBox, k.textStyles[1].lineHeight());
    if (description_) {
        w = std::max(w, kBox + kGap + measureText(*description_, k.textStyles[0]));
        h += k.textStyles[0].lineHeight();
    }
    return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
}

void KitCheckbox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitTheme& k = orvik(this);
    if (!isEnabled()) p.setOpacity(0.5);
    const OrvikTextStyle labelStyle = k.textStyles[1].withWeight(500).withColor(k.colors.foreground);
    const double lineH = labelStyle.lineHeight();
    const QRectF box(0.5, (lineH - kBox) / 2 + 0.5, kBox - 1, kBox - 1);
    QPainterPath path;
    path.addRoundedRect(box, 4, 4);
    if (value_) {
        p.fillPath(path, k.colors.primary);
        paintIcon(p, box, icons::check, 12, k.colors.primaryForeground);
    } else {
        p.strokePath(path, QPen(k.colors.input, 1));
    }
    if (hasFocus()) p.strokePath(path, QPen(k.colors.ring, 2));
    paintTextIn(p, QRectF(kBox + kGap, 0, width() - kBox - kGap, lineH), Qt::AlignLeft | Qt::AlignVCenter, text(),
                labelStyle);
    if (description_)
        paintTextIn(p, QRectF(kBox + kGap, lineH, width() - kBox - kGap, k.textStyles[0].lineHeight()),
                    Qt::AlignLeft | Qt::AlignVCenter, *description_,
                    k.textStyles[0].withColor(k.colors.mutedForeground));
}

}  // namespace orvik_ui::kit
