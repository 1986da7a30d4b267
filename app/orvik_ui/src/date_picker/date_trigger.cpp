#include "date_picker/date_trigger.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace orvik_ui::date_picker {

using foundation::orvik;

namespace {

constexpr char32_t kTriggerCalendarGlyph = 0xE063;  // the icon font's calendar

// The cross of a trigger with a value.
class TriggerClearButton : public QAbstractButton {
  public:
    explicit TriggerClearButton(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("date.clear"));
        setFixedSize(24, 24);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus()) {
            p.setPen(QPen(orvik(this).colors.ring, 1.5));
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        foundation::paintIcon(p, QRectF(5.5, 5.5, 13, 13), icons::x, 13, orvik(this).colors.mutedForeground);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }
};

}  // namespace

OrvikDateTrigger::OrvikDateTrigger(OrvikDateTriggerState state, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("date.trigger"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(36);
    auto* clear = new TriggerClearButton(this);
    connect(clear, &QAbstractButton::clicked, this, [this] {
        if (state_.onClear) state_.onClear();
    });
    clear_ = clear;
    foundation::watchOrvikTheme(this);
    setState(std::move(state));
}

void OrvikDateTrigger::setState(OrvikDateTriggerState state) {
    state_ = std::move(state);
    clear_->setVisible(static_cast<bool>(state_.onClear));
    clear_->setAccessibleName(orvik_ui::foundation::l10n(this).kitClear());
    setAccessibleName(state_.semanticLabel);
    setAccessibleDescription(state_.label);
    update();
}

void OrvikDateTrigger::resizeEvent(QResizeEvent*) { clear_->move(width() - 8 - 24, (height() - 24) / 2); }

void OrvikDateTrigger::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& colors = orvik(this).colors;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 10, 10);
    p.fillPath(path, foundation::orvikSecondaryFill(this));
    if (state_.open)
        p.strokePath(path, QPen(colors.foreground, 1.5));
    else if (hasFocus())
        p.strokePath(path, QPen(colors.ring, 1.5));
    const QColor ink = state_.hasValue ? colors.foreground : colors.mutedForeground;
    foundation::paintIcon(p, QRectF(12, (height() - 14) / 2.0, 14, 14), kTriggerCalendarGlyph, 14, ink);
    const double end = state_.onClear ? width() - 8 - 24 - 6 : width() - 12 - 14 - 6;
    foundation::paintTextIn(p, QRectF(12 + 14 + 8, 0, end - 34, height()), Qt::AlignLeft | Qt::AlignVCenter,
                            state_.label, foundation::orvikType(this).px(13).withColor(ink));
    if (!state_.onClear)
        foundation::paintIcon(p, QRectF(width() - 12 - 14, (height() - 14) / 2.0, 14, 14), icons::chevronDown, 14,
                              colors.mutedForeground);
}

void OrvikDateTrigger::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit activated();
}

void OrvikDateTrigger::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || k == Qt::Key_Down) {
        emit activated();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace orvik_ui::date_picker
