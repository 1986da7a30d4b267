#include "shell/chrome_pill.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"

#include <QPainter>
#include <QPainterPath>

namespace orvik_ui::shell {

using foundation::compact;
using foundation::orvikType;

namespace {

void chromePillBody(QPainter& p, const QWidget* w, const QColor& fill, bool highlight) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(w->rect()), w->height() / 2.0, w->height() / 2.0);
    p.fillPath(shape, highlight ? foundation::lerpColor(fill, compact(w).ink, 0.06) : fill);
}

void chromeTapFocus(QWidget* w, bool tappable) {
    w->setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    if (tappable) w->setCursor(Qt::PointingHandCursor);
    w->setProperty("orvikSemanticButton", true);
    foundation::watchOrvikTheme(w);
}

}  // namespace

OrvikChromePill::OrvikChromePill(std::optional<char32_t> icon, const QString& label, std::function<void()> onTap,
                                 bool primary, bool opensMenu, QWidget* parent)
    : backoffice::OrvikTapSurface(onTap, parent), icon_(icon), label_(label), primary_(primary), opensMenu_(opensMenu) {
    setFixedHeight(34);
    setAccessibleName(label);
    chromeTapFocus(this, static_cast<bool>(onTap) || opensMenu);
}

double OrvikChromePill::widthFor(double labelWidth, bool hasIcon, bool opensMenu) {
    return labelWidth + 28 + (hasIcon ? 22 : 0) + (opensMenu ? 16 : 0);
}

foundation::OrvikTextStyle OrvikChromePill::labelStyle(const QWidget* w) {
    return orvikType(w).px(12.5).withWeight(600);
}

QColor OrvikChromePill::fillColor() const { return primary_ ? compact(this).fill() : compact(this).surface; }

QColor OrvikChromePill::inkColor() const {
    const auto& t = compact(this);
    if (!primary_) return t.ink;
    return t.isDark() ? t.canvas : t.surface;
}

QSize OrvikChromePill::sizeHint() const {
    return QSize(
        int(std::ceil(widthFor(foundation::measureText(label_, labelStyle(this)), icon_.has_value(), opensMenu_))), 34);
}

void OrvikChromePill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    chromePillBody(p, this, fillColor(), hovered() || hasFocus());
    const QColor ink = inkColor();
    double x = 14;
    if (icon_) {
        foundation::paintIcon(p, QRectF(x, 0, 15, height()), *icon_, 15, ink);
        x += 15 + 7;
    }
    const double right = width() - 14 - (opensMenu_ ? 16 : 0);
    foundation::paintTextIn(p, QRectF(x, 0, std::max(0.0, right - x), height()), Qt::AlignLeft | Qt::AlignVCenter,
                            label_, labelStyle(this).withColor(ink));
    if (opensMenu_) foundation::paintIcon(p, QRectF(right + 4, 0, 12, height()), icons::chevronDown, 12, ink);
}

OrvikChromeSearchPill::OrvikChromeSearchPill(std::function<void()> onTap, QWidget* parent)
    : backoffice::OrvikTapSurface(std::move(onTap), parent) {
    setObjectName(QStringLiteral("chrome.search"));
    setFixedSize(250, 34);
    chromeTapFocus(this, true);
}

QString OrvikChromeSearchPill::hint() const { return orvik_ui::foundation::l10n(this).kitSearchAnything(); }

void OrvikChromeSearchPill::paintEvent(QPaintEvent*) {
    setAccessibleName(hint());
    QPainter p(this);
    const auto& t = compact(this);
    chromePillBody(p, this, t.surface, hovered() || hasFocus());
    foundation::paintIcon(p, QRectF(14, 0, 15, height()), icons::search, 15, t.inkFaint);
    const auto capStyle = orvikType(this).px(10.5).withWeight(500).withHeight(1.3).withColor(t.inkFaint);
    const QString cap = QStringLiteral("⌘ K");
    const double capW = foundation::measureText(cap, capStyle) + 12;
    const QRectF capRect(width() - 10 - capW, (height() - 20) / 2.0, capW, 20);
    QPainterPath capShape;
    capShape.addRoundedRect(capRect, 6, 6);
    p.fillPath(capShape, t.sunken);
    foundation::paintTextIn(p, capRect, Qt::AlignCenter, cap, capStyle);
    const double x = 14 + 15 + 8;
    foundation::paintTextIn(p, QRectF(x, 0, capRect.left() - 8 - x, height()), Qt::AlignLeft | Qt::AlignVCenter, hint(),
                            orvikType(this).px(12.5).withColor(t.inkFaint));
}

OrvikWorkspaceTile::OrvikWorkspaceTile(const QString& monogram, const QString& label, std::function<void()> onTap,
                                       QWidget* parent)
    : backoffice::OrvikTapSurface(std::move(onTap), parent), monogram_(monogram) {
    setFixedSize(44, 44);
    setAccessibleName(label);
    chromeTapFocus(this, true);
}

void OrvikWorkspaceTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 14, 14);
    p.fillPath(shape, compact(this).accent);
    foundation::paintTextIn(p, QRectF(rect()), Qt::AlignCenter, monogram_,
                            orvikType(this).px(13.5).withWeight(600).withLetterSpacing(0.27).withColor(Qt::white));
}

}  // namespace orvik_ui::shell
