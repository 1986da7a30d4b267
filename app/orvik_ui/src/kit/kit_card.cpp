#include "orvik_ui/kit/kit_card.hpp"

#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvik_ui::kit {

using foundation::orvik;
using foundation::watchOrvikTheme;

KitCard::KitCard(KitCardParts parts, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(12);
    if (parts.title || parts.description || parts.headerEnd) {
        auto* header = new QHBoxLayout;
        header->setSpacing(12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        if (parts.title) {
            auto* t = new KitText(*parts.title, [](const QWidget* w) {
                return orvik(w).textStyles[3].withColor(orvik(w).colors.cardForeground);
            });
            t->setObjectName(QStringLiteral("kit.card.title"));
            texts->addWidget(t);
        }
        if (parts.description) {
            auto* d = new KitText(*parts.description, [](const QWidget* w) {
                return orvik(w).textStyles[1].withColor(orvik(w).colors.mutedForeground);
            });
            d->setObjectName(QStringLiteral("kit.card.description"));
            d->setWrap(true);
            texts->addWidget(d);
        }
        header->addLayout(texts, 1);
        if (parts.headerEnd) header->addWidget(parts.headerEnd, 0, Qt::AlignTop);
        outer->addLayout(header);
    }
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    if (parts.content) body_->addWidget(parts.content);
    outer->addLayout(body_);
    if (parts.footer) outer->addWidget(parts.footer);
    watchOrvikTheme(this);
}

void KitCard::setBackgroundResolver(std::function<QColor()> r) {
    background_ = std::move(r);
    update();
}

void KitCard::setBorderColor(std::optional<QColor> c) {
    border_ = c;
    update();
}

QColor KitCard::backgroundColor() const { return background_ ? background_() : orvik(this).colors.card; }

QColor KitCard::borderColor() const { return border_ ? *border_ : orvik(this).colors.border; }

double KitCard::cornerRadius() const { return orvik(this).radii[4]; }

void KitCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, cornerRadius(), cornerRadius());
    p.fillPath(path, backgroundColor());
    const QColor border = borderColor();
    if (border.alpha() > 0) p.strokePath(path, QPen(border, 1));
}

}  // namespace orvik_ui::kit
