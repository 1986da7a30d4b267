#include "backoffice/overlay_footer.hpp"
#include "backoffice/state_dot.hpp"
#include "backoffice/status_item.hpp"

#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_tooltip.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvik_ui::backoffice {

using foundation::compact;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using kit::KitTooltip;
using layout::OrvikPlacedBox;

QString orvikStatusLabelFit(const QString& label, double width, const std::function<double(const QString&)>& measure) {
    if (std::isinf(width) || measure(label) <= width) return label;
    const QStringList words = label.split(QLatin1Char(' '));
    static const QString trailing = QStringLiteral(".,;:\u00B7\u2014\u2013-");
    for (int n = static_cast<int>(words.size()) - 1; n >= 1; --n) {
        QString candidate = words.mid(0, n).join(QLatin1Char(' '));
        while (!candidate.isEmpty() && (candidate.back().isSpace() || trailing.contains(candidate.back())))
            candidate.chop(1);
        if (candidate.isEmpty()) continue;
        candidate += QStringLiteral("…");
        if (measure(candidate) <= width) return candidate;
    }
    return label;
}

// ---- Status item -------------------------------------------------------------------

OrvikStatusItem::OrvikStatusItem(OrvikStatusItemOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setAccessibleName(options_.label);
    if (!isBare()) {
        setProperty("orvikSemanticButton", true);
        setProperty("orvikSemanticEnabled", static_cast<bool>(options_.onTap));
    }
    if (options_.onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    const QString tip = tooltipText();
    if (!tip.isEmpty()) KitTooltip::attach(this, tip);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

bool OrvikStatusItem::isMuted() const { return !options_.onTap && options_.disabledReason.has_value(); }
bool OrvikStatusItem::isBare() const { return !options_.onTap && !options_.disabledReason; }

QString OrvikStatusItem::tooltipText() const {
    if (isBare()) return options_.tooltip.value_or(QString());
    return options_.disabledReason ? *options_.disabledReason : options_.tooltip.value_or(QString());
}

QColor OrvikStatusItem::labelColor() const { return isMuted() ? compact(this).inkFaint : compact(this).inkSoft; }

static OrvikTextStyle statusStyle(const QWidget* w, const QColor& c) { return orvikType(w).small().withColor(c); }

double OrvikStatusItem::leadWidth() const {
    double w = 0;
    if (options_.dotColor) w += 7 + 8;
    if (options_.icon) w += options_.iconSize + 6;
    return w;
}

QString OrvikStatusItem::shownLabel() const {
    const OrvikTextStyle s = statusStyle(this, labelColor());
    const double room = width() - leadWidth();
    return orvikStatusLabelFit(options_.label, room, [&s](const QString& t) { return measureText(t, s); });
}

QSize OrvikStatusItem::sizeHint() const {
    const OrvikTextStyle s = statusStyle(this, labelColor());
    const double pad = isBare() ? 0 : 6;
    return QSize(
        static_cast<int>(std::ceil(leadWidth() + measureText(options_.label, s) + 1)),
        static_cast<int>(std::ceil(std::max({s.lineHeight(), 7.0, options_.icon ? options_.iconSize : 0.0}) + pad)));
}

QSize OrvikStatusItem::minimumSizeHint() const {
    return QSize(static_cast<int>(leadWidth()) + 12, sizeHint().height());
}

void OrvikStatusItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    if (options_.onTap && (underMouse() || hasFocus())) {
        QPainterPath hl;
        hl.addRoundedRect(QRectF(rect()), 6, 6);
        p.fillPath(hl, withAlpha(t.ink, 0.06));
    }
    double x = 0;
    const double cy = height() / 2.0;
    if (options_.dotColor) {
        QPainterPath dot;
        dot.addEllipse(QPointF(x + 3.5, cy), 3.5, 3.5);
        p.fillPath(dot, *options_.dotColor);
        x += 7 + 8;
    }
    if (options_.icon) {
        paintIcon(p, QRectF(x, cy - options_.iconSize / 2, options_.iconSize, options_.iconSize), *options_.icon,
                  options_.iconSize, isMuted() ? t.inkFaint : t.inkSoft);
        x += options_.iconSize + 6;
    }
    paintTextIn(p, QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, shownLabel(),
                statusStyle(this, labelColor()));
}

void OrvikStatusItem::mouseReleaseEvent(QMouseEvent* e) {
    if (options_.onTap && rect().contains(e->position().toPoint())) options_.onTap();
}

void OrvikStatusItem::keyPressEvent(QKeyEvent* e) {
    if (options_.onTap && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        options_.onTap();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- Dot ---------------------------------------------------------------------------

QString toString(OrvikStateDot state) {
    static const char* names[] = {"none", "good", "bad", "todo", "check"};
    return QStringLiteral("OrvikStateDot.") + QLatin1String(names[static_cast<int>(state)]);
}

OrvikDot::OrvikDot(OrvikStateDot state, double size, QWidget* parent) : QWidget(parent), state_(state), size_(size) {
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    setProperty("orvikAccessibilityHidden", true);
    watchOrvikTheme(this);
}

QColor OrvikDot::fillColor() const {
    const OrvikCompactTokens& t = compact(this);
    switch (state_) {
        case OrvikStateDot::good:
            return t.good;
        case OrvikStateDot::bad:
            return t.bad;
        case OrvikStateDot::check:
            return t.wait;
        case OrvikStateDot::none:
            return t.inkFaint;
        case OrvikStateDot::todo:
            return Qt::transparent;
    }
    return t.inkFaint;
}

std::optional<QColor> OrvikDot::ringColor() const {
    if (state_ == OrvikStateDot::todo) return compact(this).inkFaint;
    return std::nullopt;
}

void OrvikDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(0, 0, size_, size_);
    if (const auto ring = ringColor()) {
        p.setPen(QPen(*ring, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(disc.adjusted(0.8, 0.8, -0.8, -0.8));
        return;
    }
    QPainterPath path;
    path.addEllipse(disc);
    p.fillPath(path, fillColor());
}

// ---- Overlay footer ----------------------------------------------------------------

OrvikOverlayFooter::OrvikOverlayFooter(std::vector<QWidget*> children, QWidget* parent)
    : OrvikPlacedBox(std::move(children), parent) {}

int OrvikOverlayFooter::rowWidth() const {
    int total = 0;
    for (const QWidget* c : items()) total += c->sizeHint().expandedTo(c->minimumSize()).width();
    return total + 8 * std::max(0, static_cast<int>(items().size()) - 1);
}

std::vector<QRect> OrvikOverlayFooter::place(int width, int* height) const {
    std::vector<QRect> out(items().size());
    int tallest = 0;
    for (const QWidget* c : items()) tallest = std::max(tallest, c->sizeHint().expandedTo(c->minimumSize()).height());
    const int total = rowWidth();
    const bool stack = total > width;
    int y = 0, x = width - total;
    for (std::size_t i = 0; i < items().size(); ++i) {
        const QSize s = items()[i]->sizeHint().expandedTo(items()[i]->minimumSize());
        if (stack) {
            if (i > 0) y += 8;
            const int w = std::min(s.width(), width);
            out[i] = QRect(width - w, y, w, s.height());
            y += s.height();
        } else {
            out[i] = QRect(x, (tallest - s.height()) / 2, s.width(), s.height());
            x += s.width() + 8;
        }
    }
    if (height) *height = stack ? y : tallest;
    return out;
}

QSize OrvikOverlayFooter::sizeHint() const {
    int w = 0;
    for (const QWidget* c : items()) w += c->sizeHint().width();
    w += 8 * std::max(0, static_cast<int>(items().size()) - 1);
    return QSize(w, heightForWidth(w));
}

}  // namespace orvik_ui::backoffice
