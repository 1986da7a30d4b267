#include "kit/kit_popover.hpp"

#include "orvik_ui/foundation/theme_host.hpp"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace orvik_ui::kit {

using foundation::KitShadow;
using foundation::KitTheme;
using foundation::orvik;
using foundation::watchOrvikTheme;

namespace {
constexpr int kShadow = 8;
}

KitPopover::KitPopover(QWidget* content, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), content_(content) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kShadow + 8, kShadow + 8, kShadow + 8, kShadow + 8);
    if (content_) layout->addWidget(content_);
    watchOrvikTheme(this);
}

void KitPopover::showBelow(QWidget* anchor, int gap) {
    adjustSize();
    QPoint pos = anchor->mapToGlobal(QPoint(0, anchor->height() + gap)) - QPoint(kShadow, kShadow);
    if (QScreen* screen = anchor->screen()) {
        const QRect avail = screen->availableGeometry();
        if (pos.y() + height() > avail.bottom())
            pos.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - gap - height() + kShadow);
    }
    move(pos);
    show();
}

void KitPopover::hideEvent(QHideEvent*) { emit closed(); }

void KitPopover::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitTheme& k = orvik(this);
    const QRectF box = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    for (const KitShadow& s : k.shadows) {
        QPainterPath sp;
        sp.addRoundedRect(box.translated(s.dx, s.dy).adjusted(-1, -1, 1, 1), k.radii[2], k.radii[2]);
        p.fillPath(sp, s.color);
    }
    QPainterPath path;
    path.addRoundedRect(box, k.radii[2], k.radii[2]);
    p.fillPath(path, k.colors.popover);
    p.strokePath(path, QPen(k.colors.border, 1));
}

}  // namespace orvik_ui::kit
