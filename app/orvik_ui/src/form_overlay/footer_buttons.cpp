#include "form_overlay/footer_buttons.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_spinner.hpp"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>

#include <cmath>

namespace orvik_ui::form_overlay {

using foundation::compact;
using foundation::orvikType;

namespace {

QColor footerPrimaryFill(const QWidget* w, bool destructive) {
    return destructive ? compact(w).bad : compact(w).fill();
}

QColor footerPrimaryInk(const QWidget* w, bool destructive) {
    if (destructive) return Qt::white;
    return compact(w).isDark() ? compact(w).canvas : QColor(Qt::white);
}

// The done tick of a saved primary, drawn in a 16-ish box.
void paintFooterTick(QPainter& p, const QRectF& box, const QColor& color) {
    QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double s = box.width();
    QPainterPath path;
    path.moveTo(box.left() + s * 0.2, box.top() + s * 0.52);
    path.lineTo(box.left() + s * 0.42, box.top() + s * 0.72);
    path.lineTo(box.left() + s * 0.8, box.top() + s * 0.3);
    p.drawPath(path);
}

}  // namespace

OrvikFooterButton::OrvikFooterButton(OrvikModalAction action, QWidget* parent)
    : QAbstractButton(parent), action_(std::move(action)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(action_.label);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (pressable() && action_.onPressed) action_.onPressed();
    });
    foundation::watchOrvikTheme(this);
}

double OrvikFooterButton::drawnOpacity() const { return pressable() ? 1.0 : 0.5; }

void OrvikFooterButton::refreshEnabled() {
    setEnabled(pressable());
    update();
}

void OrvikFooterButton::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && pressable()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void OrvikFooterButton::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void OrvikFooterButton::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

// ---- primary

OrvikModalPrimaryButton::OrvikModalPrimaryButton(OrvikModalAction action, bool small, bool expand, bool saved,
                                                 QWidget* parent)
    : OrvikFooterButton(std::move(action), parent), small_(small), expand_(expand), saved_(saved) {
    setObjectName(action_.key.isEmpty() ? QStringLiteral("orvik.modal.primary") : action_.key);
    height_ = small ? 44 : 52;
    setFixedHeight(height_);
    if (busy()) spinTimer_ = startTimer(16);
    refreshEnabled();
}

bool OrvikModalPrimaryButton::pressable() const {
    return static_cast<bool>(action_.onPressed) && !action_.busy && !saved_;
}

void OrvikModalPrimaryButton::setSaved(bool saved) {
    if (saved_ == saved) return;
    saved_ = saved;
    if (!busy() && spinTimer_) {
        killTimer(spinTimer_);
        spinTimer_ = 0;
    }
    refreshEnabled();
    updateGeometry();
}

void OrvikModalPrimaryButton::setAction(const OrvikModalAction& action) {
    action_ = action;
    setAccessibleName(action_.label);
    if (busy() && !spinTimer_) spinTimer_ = startTimer(16);
    if (!busy() && spinTimer_) {
        killTimer(spinTimer_);
        spinTimer_ = 0;
    }
    refreshEnabled();
    updateGeometry();
    if (auto* parent = parentWidget()) parent->update();
}

void OrvikModalPrimaryButton::setExpand(bool expand) {
    expand_ = expand;
    update();
}

void OrvikModalPrimaryButton::setButtonHeight(int h) {
    if (small_) h = 44;
    height_ = h;
    setFixedHeight(h);
    update();
}

QString OrvikModalPrimaryButton::shownLabel() const {
    if (saved_) return orvik_ui::foundation::l10n(this).kitSaved();
    if (busy()) return action_.resolvedBusyLabel(this);
    return action_.label;
}

std::optional<QString> OrvikModalPrimaryButton::shownDetail() const {
    if (busy() || saved_) return std::nullopt;
    return action_.detail;
}

QSize OrvikModalPrimaryButton::sizeHint() const {
    const QFontMetricsF fm(orvikType(this).px(small_ ? 14.5 : 15).withWeight(600).font());
    double w = fm.horizontalAdvance(shownLabel());
    if (const auto detail = shownDetail())
        w += 8 + QFontMetricsF(orvikType(this).px(13).withWeight(500).font()).horizontalAdvance(*detail);
    if (small_) {
        w += 32 + ((busy() || saved_) ? 16 + 8 : 0);
        return QSize(static_cast<int>(std::ceil(w)), 44);
    }
    const double knob = height_ - 12;
    w += 22 + (expand_ ? 10 : 40) + knob + 6;
    return QSize(std::max(168, static_cast<int>(std::ceil(w))), height_);
}

void OrvikModalPrimaryButton::timerEvent(QTimerEvent* e) {
    if (e->timerId() != spinTimer_) return;
    spinAngle_ = (spinAngle_ + 8) % 360;
    update();
}

void OrvikModalPrimaryButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A saved primary keeps full opacity although it cannot be pressed.
    p.setOpacity((action_.onPressed || saved_) ? 1.0 : 0.45);
    const QRectF r(rect());
    const QColor fill = footerPrimaryFill(this, action_.destructive);
    const QColor ink = footerPrimaryInk(this, action_.destructive);
    QPainterPath pill;
    pill.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(pill, hovered_ && pressable() ? fill.lighter(112) : fill);
    if (hasFocus()) {
        p.setPen(QPen(compact(this).accent, 2));
        p.drawPath(pill);
    }
    const double glyph = small_ ? 16 : 17;
    auto paintGlyph = [&](const QRectF& box, const QColor& color) {
        if (saved_)
            paintFooterTick(p, box, color);
        else if (busy())
            kit::KitSpinner::paintArc(p, box, color, spinAngle_);
        else
            foundation::paintIcon(p, box, action_.resolvedIcon(), glyph, color);
    };
    const auto labelStyle = orvikType(this).px(small_ ? 14.5 : 15).withWeight(600).withTabular().withColor(ink);
    const QFontMetricsF fm(labelStyle.font());
    const std::optional<QString> detail = shownDetail();
    const auto detailStyle = orvikType(this).px(13).withWeight(500).withColor(ink);
    const double detailWidth = detail ? 8 + QFontMetricsF(detailStyle.font()).horizontalAdvance(*detail) : 0;
    if (small_) {
        const bool withGlyph = busy() || saved_;
        double contentWidth = fm.horizontalAdvance(shownLabel()) + detailWidth + (withGlyph ? glyph + 8 : 0);
        double x = expand_ ? 16 : std::max(16.0, (r.width() - contentWidth) / 2);
        if (withGlyph) {
            paintGlyph(QRectF(x, (r.height() - glyph) / 2, glyph, glyph), ink);
            x += glyph + 8;
        }
        const double room = r.width() - 16 - x - detailWidth;
        const QString label = fm.elidedText(shownLabel(), Qt::ElideRight, std::max(0.0, room));
        foundation::paintTextIn(p, QRectF(x, 0, room, r.height()), Qt::AlignLeft | Qt::AlignVCenter, label, labelStyle);
        if (detail) {
            p.setOpacity(p.opacity() * 0.7);
            foundation::paintTextIn(p, QRectF(x + fm.horizontalAdvance(label) + 8, 0, detailWidth, r.height()),
                                    Qt::AlignLeft | Qt::AlignVCenter, *detail, detailStyle);
        }
        return;
    }
    const double knob = r.height() - 12;
    const QRectF knobBox(r.right() - 6 - knob, 6, knob, knob);
    p.setPen(Qt::NoPen);
    p.setBrush(foundation::withAlpha(ink, 0.16));
    p.drawEllipse(knobBox);
    paintGlyph(QRectF(knobBox.center().x() - glyph / 2, knobBox.center().y() - glyph / 2, glyph, glyph), ink);
    const double x = 22;
    const double room = knobBox.left() - (expand_ ? 10 : 40) - x - detailWidth;
    const QString label = fm.elidedText(shownLabel(), Qt::ElideRight, std::max(0.0, room));
    foundation::paintTextIn(p, QRectF(x, 0, std::max(0.0, room), r.height()), Qt::AlignLeft | Qt::AlignVCenter, label,
                            labelStyle);
    if (detail) {
        p.setOpacity(p.opacity() * 0.7);
        foundation::paintTextIn(p, QRectF(x + fm.horizontalAdvance(label) + 8, 0, detailWidth, r.height()),
                                Qt::AlignLeft | Qt::AlignVCenter, *detail, detailStyle);
    }
}

// ---- secondary

OrvikModalSecondaryButton::OrvikModalSecondaryButton(OrvikModalAction action, bool small, bool footerEnabled,
                                                     QWidget* parent)
    : OrvikFooterButton(std::move(action), parent), small_(small), footerEnabled_(footerEnabled) {
    if (!action_.key.isEmpty()) setObjectName(action_.key);
    height_ = small ? 44 : 52;
    setFixedHeight(height_);
    refreshEnabled();
}

void OrvikModalSecondaryButton::setFooterEnabled(bool enabled) {
    footerEnabled_ = enabled;
    refreshEnabled();
}

void OrvikModalSecondaryButton::setButtonHeight(int h) {
    if (small_) h = 44;
    height_ = h;
    setFixedHeight(h);
}

QSize OrvikModalSecondaryButton::sizeHint() const {
    const QFontMetricsF fm(orvikType(this).px(small_ ? 14.5 : 15).withWeight(600).font());
    return QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(action_.label))) + 44, height_);
}

void OrvikModalSecondaryButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(drawnOpacity());
    const QRectF r(rect());
    QPainterPath pill;
    pill.addRoundedRect(r, r.height() / 2, r.height() / 2);
    const QColor fill = foundation::orvikSecondaryFill(this);
    p.fillPath(pill, hovered_ && pressable() ? fill.darker(104) : fill);
    if (hasFocus()) {
        p.setPen(QPen(compact(this).accent, 2));
        p.drawPath(pill);
    }
    const auto style = orvikType(this).px(small_ ? 14.5 : 15).withWeight(600).withColor(compact(this).ink);
    const QFontMetricsF fm(style.font());
    foundation::paintTextIn(p, r.adjusted(16, 0, -16, 0), Qt::AlignCenter,
                            fm.elidedText(action_.label, Qt::ElideRight, r.width() - 32), style);
}

// ---- quiet

OrvikModalQuietButton::OrvikModalQuietButton(OrvikModalAction action, bool footerEnabled, QWidget* parent)
    : OrvikFooterButton(std::move(action), parent), footerEnabled_(footerEnabled) {
    if (!action_.key.isEmpty()) setObjectName(action_.key);
    setFixedHeight(40);
    refreshEnabled();
}

void OrvikModalQuietButton::setFooterEnabled(bool enabled) {
    footerEnabled_ = enabled;
    refreshEnabled();
}

QSize OrvikModalQuietButton::sizeHint() const {
    const QFontMetricsF fm(orvikType(this).px(14).withWeight(500).font());
    return QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(action_.label))) + (action_.icon ? 22 : 0) + 8, 40);
}

void OrvikModalQuietButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(drawnOpacity());
    const QColor ink = action_.destructive ? compact(this).bad : compact(this).inkSoft;
    double x = 4;
    if (action_.icon) {
        foundation::paintIcon(p, QRectF(x, (height() - 16) / 2.0, 16, 16), *action_.icon, 16, ink);
        x += 22;
    }
    const auto style = orvikType(this).px(14).withWeight(500).withColor(ink);
    foundation::paintTextIn(p, QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, action_.label,
                            style);
    if (hasFocus()) {
        p.setPen(QPen(compact(this).accent, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
}

}  // namespace orvik_ui::form_overlay
