#include "table/record_card.hpp"

#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/table/table_icons.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orvik_ui::table {

namespace {

QFont recordCardFont(const QWidget* w, double px, int weight, bool tabular = false) {
    return foundation::orvikType(w).px(px).withWeight(weight).withTabular(tabular).font();
}

}  // namespace

int OrvikRecordCardPaint::heightFor(const OrvikCardFace& face, bool) {
    int h = kPadding * 2 + 22;  // the top line
    if (!face.subtitle.isEmpty() || (!face.badge.isEmpty() && face.footer.isEmpty())) h += 20;
    if (!face.footer.isEmpty()) h += 20;
    h += static_cast<int>((face.details.size() + 1) / 2) * 38;
    return h;
}

QRect OrvikRecordCardPaint::actionsRect(const QRect& rect) {
    return QRect(rect.right() - kPadding - 28, rect.top() + kPadding - 3, 28, 28);
}

QRect OrvikRecordCardPaint::checkRect(const QRect& rect) {
    return QRect(rect.left() + kPadding, rect.top() + kPadding + 2, 18, 18);
}

void OrvikRecordCardPaint::paint(QPainter* p, const QWidget* context, const QRect& rect, const OrvikCardFace& face,
                                 bool checked, bool selecting, bool hasActions, bool hovered) {
    const auto& t = foundation::compact(context);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QColor fill = checked ? t.accentTint : t.surface;
    if (hovered) fill = foundation::composite(foundation::withAlpha(t.ink, 0.03), fill);
    p->setPen(QPen(checked ? t.accent : t.line, 1));
    p->setBrush(fill);
    p->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    int left = rect.left() + kPadding;
    int right = rect.right() - kPadding;
    int y = rect.top() + kPadding;
    if (selecting) {
        const QRectF box = checkRect(rect);
        p->setPen(QPen(checked ? t.accent : t.inkFaint, 1.5));
        p->setBrush(checked ? t.accent : Qt::transparent);
        p->drawRoundedRect(box, 4, 4);
        left += 28;
    }
    if (hasActions) {
        const QRect a = actionsRect(rect);
        p->setPen(t.inkSoft);
        p->setFont(recordCardFont(context, 16, 600));
        p->drawText(a, Qt::AlignCenter, QStringLiteral("⋯"));
        right = a.left() - 8;
    }
    if (!face.leading.isEmpty()) {
        p->setPen(t.inkSoft);
        p->setFont(recordCardFont(context, 13, 500));
        const int w = p->fontMetrics().horizontalAdvance(face.leading) + 10;
        p->drawText(QRect(left, y, w, 22), Qt::AlignVCenter | Qt::AlignLeft, face.leading);
        left += w;
    }
    p->setFont(recordCardFont(context, 15, 600, face.trailingNumeric));
    p->setPen(t.ink);
    int trailingWidth = 0;
    if (!face.trailing.isEmpty()) {
        trailingWidth = p->fontMetrics().horizontalAdvance(face.trailing);
        p->drawText(QRect(right - trailingWidth, y, trailingWidth, 22), Qt::AlignVCenter | Qt::AlignRight,
                    face.trailing);
    }
    const QRect titleRect(left, y, std::max(0, right - trailingWidth - 10 - left), 22);
    p->setFont(recordCardFont(context, 15, 600));
    p->drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
                p->fontMetrics().elidedText(face.title, Qt::ElideRight, titleRect.width()));
    y += 22;
    const auto line = [&](const QString& text, const QString& badge) {
        p->setFont(recordCardFont(context, 12.5, 400));
        p->setPen(t.inkSoft);
        QString shown = text;
        if (!badge.isEmpty()) shown += (shown.isEmpty() ? QString() : QStringLiteral("  ·  ")) + badge;
        p->drawText(QRect(left, y, right - left, 20), Qt::AlignVCenter | Qt::AlignLeft,
                    p->fontMetrics().elidedText(shown, Qt::ElideRight, right - left));
        y += 20;
    };
    if (!face.subtitle.isEmpty() || (!face.badge.isEmpty() && face.footer.isEmpty()))
        line(face.subtitle, face.footer.isEmpty() ? face.badge : QString());
    if (!face.footer.isEmpty()) line(face.footer, face.badge);
    const int colWidth = (rect.right() - kPadding - left) / 2;
    for (size_t i = 0; i < face.details.size(); ++i) {
        const int x = left + static_cast<int>(i % 2) * colWidth;
        const int top = y + static_cast<int>(i / 2) * 38 + 4;
        p->setFont(recordCardFont(context, 11, 500));
        p->setPen(t.inkFaint);
        p->drawText(QRect(x, top, colWidth - 8, 16), Qt::AlignLeft | Qt::AlignVCenter,
                    p->fontMetrics().elidedText(face.details[i].first, Qt::ElideRight, colWidth - 8));
        p->setFont(recordCardFont(context, 13, 500));
        p->setPen(t.ink);
        p->drawText(QRect(x, top + 16, colWidth - 8, 18), Qt::AlignLeft | Qt::AlignVCenter,
                    p->fontMetrics().elidedText(face.details[i].second, Qt::ElideRight, colWidth - 8));
    }
    p->restore();
}

OrvikRecordCard::OrvikRecordCard(const QString& key, OrvikCardFace face, Actions actions, bool checked, bool selecting,
                                 QWidget* parent)
    : QWidget(parent), face_(std::move(face)), actions_(std::move(actions)), checked_(checked), selecting_(selecting) {
    setObjectName(key);
    setFocusPolicy(actions_.onTap ? Qt::StrongFocus : Qt::NoFocus);
    setAccessibleName(face_.title);
    if (checked_) setAccessibleDescription(QStringLiteral("selected"));
    if (actions_.onActions) {
        auto* b = new controls::OrvikIconButton(icons::more, orvik_ui::foundation::l10n(this).kitActions(),
                                                actions_.onActions, kit::KitButtonVariant::ghost, this);
        b->setObjectName("card.actions");
        b->setFixedSize(28, 28);
        b->move(OrvikRecordCardPaint::actionsRect(QRect(QPoint(0, 0), QSize(width(), 10))).topLeft());
    }
    if (selecting_) {
        auto* check = new QWidget(this);
        check->setObjectName("card.check");
        check->setGeometry(OrvikRecordCardPaint::checkRect(QRect(0, 0, 100, 100)));
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setMinimumHeight(OrvikRecordCardPaint::heightFor(face_, selecting_));
}

QSize OrvikRecordCard::sizeHint() const { return QSize(320, OrvikRecordCardPaint::heightFor(face_, selecting_)); }

void OrvikRecordCard::resizeEvent(QResizeEvent*) {
    if (auto* b = findChild<QWidget*>("card.actions", Qt::FindDirectChildrenOnly))
        b->move(OrvikRecordCardPaint::actionsRect(rect()).topLeft());
}

void OrvikRecordCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    OrvikRecordCardPaint::paint(&p, this, rect(), face_, checked_, selecting_, static_cast<bool>(actions_.onActions),
                                underMouse());
}

void OrvikRecordCard::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && actions_.onTap) actions_.onTap();
}

void OrvikRecordCard::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && actions_.onTap) {
        actions_.onTap();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace orvik_ui::table
