#include "orvik_ui/menu/menu_list.hpp"
#include "orvik_ui/foundation/scroll_background.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik_ui::menu {

using foundation::clearScrollBackground;
using foundation::compact;
using foundation::orvik;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;

void orvikPickMenuItem(const OrvikMenuItem& item, const std::function<void()>& close) {
    if (!item.enabled) return;
    const auto action = item.action;  // the close may delete the row holding the item
    if (!item.keepsOpen && close) close();
    if (action) action();
}

// ---- row

OrvikMenuRow::OrvikMenuRow(OrvikMenuItem item, std::function<void()> close, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), close_(std::move(close)) {
    if (!item_.key.isEmpty()) setObjectName(item_.key);
    setFixedHeight(kHeight);
    setAccessibleName(item_.label);
    setProperty("orvikSemanticButton", true);
    setProperty("orvikEnabled", item_.enabled);
    setFocusPolicy(item_.enabled ? Qt::StrongFocus : Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    if (item_.enabled) setCursor(Qt::PointingHandCursor);
    watchOrvikTheme(this);
}

void OrvikMenuRow::pick() { orvikPickMenuItem(item_, close_); }

void OrvikMenuRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    if (item_.enabled && (hover_ || hasFocus())) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0, 1, 0, -1), 10, 10);
        p.fillPath(shape, t.sunken);
    }
    const QColor ink = item_.enabled ? t.ink : withAlpha(t.ink, 0.4);
    double x = 10;
    if (item_.icon) {
        paintIcon(p, QRectF(x, 0, 15, height()), *item_.icon, 15,
                  item_.enabled ? t.inkSoft : withAlpha(t.inkSoft, 0.4));
        x += 15 + 10;
    }
    const OrvikTextStyle s = orvik(this).textStyles[1].withColor(ink);
    paintTextIn(p, QRectF(x, 0, width() - x - 10, height()), Qt::AlignLeft | Qt::AlignVCenter, item_.label, s);
}

void OrvikMenuRow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) pick();
}

bool orvikMoveMenuFocus(QWidget* from, bool down) {
    QWidget* list = from ? from->parentWidget() : nullptr;
    if (!list) return false;
    QList<QWidget*> rows;
    for (QWidget* w : list->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) rows.append(w);
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    const qsizetype at = rows.indexOf(from);
    if (at < 0 || rows.size() < 2) return false;
    const qsizetype to = (at + (down ? 1 : -1) + rows.size()) % rows.size();
    rows[to]->setFocus(down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void OrvikMenuRow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        pick();
        return;
    }
    if ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && orvikMoveMenuFocus(this, e->key() == Qt::Key_Down))
        return;
    QWidget::keyPressEvent(e);
}

void OrvikMenuRow::enterEvent(QEnterEvent*) {
    hover_ = true;
    update();
}
void OrvikMenuRow::leaveEvent(QEvent*) {
    hover_ = false;
    update();
}

// ---- list

OrvikMenuList::OrvikMenuList(std::vector<OrvikMenuItem> items, std::function<void()> close, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("menu.list"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    clearScrollBackground(this);
    viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (auto& item : items) column->addWidget(new OrvikMenuRow(std::move(item), close));
    setWidget(body);
    body->setAutoFillBackground(false);
    setMinimumWidth(180);
    setMaximumWidth(240);
    setFixedHeight(std::min(400, body->sizeHint().height()));
}

QSize OrvikMenuList::sizeHint() const {
    const int w = std::clamp(widget()->sizeHint().width(), 180, 240);
    return QSize(w, std::min(400, widget()->sizeHint().height()));
}

}  // namespace orvik_ui::menu
