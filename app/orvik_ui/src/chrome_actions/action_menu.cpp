#include "chrome_actions/action_menu.hpp"

#include "menu/context_menu.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

namespace orvik_ui::chrome_actions {

OrvikActionMenu::OrvikActionMenu(QWidget* trigger, std::vector<menu::OrvikMenuItem> items,
                                 OrvikActionMenuOptions options, QWidget* parent)
    : QWidget(parent), trigger_(trigger), items_(std::move(items)), options_(std::move(options)) {
    if (!options_.key.isEmpty()) setObjectName(options_.key);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(trigger_);
    trigger_->installEventFilter(this);
    for (QWidget* inner : trigger_->findChildren<QWidget*>()) inner->installEventFilter(this);
    setFocusPolicy(Qt::NoFocus);
}

void OrvikActionMenu::setItemsProvider(std::function<std::vector<menu::OrvikMenuItem>()> provider) {
    provider_ = std::move(provider);
}

bool OrvikActionMenu::isOpen() const { return route_ && !route_->closing(); }

void OrvikActionMenu::open() {
    if (isOpen()) return;
    if (provider_) items_ = provider_();
    QWidget* window = this->window();
    const QPoint below = trigger_->mapTo(window, QPoint(options_.alignEnd ? trigger_->width() : 0, trigger_->height()));
    route_ = menu::showOrvikContextMenu(this, items_, QPointF(below) + QPointF(0, 4));
    if (route_ && !options_.routeKey.isEmpty()) route_->setObjectName(options_.routeKey);
    if (route_ && options_.alignEnd) route_->setAnchor(QPointF(below.x() - route_->menu()->width(), below.y() + 4));
}

bool OrvikActionMenu::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && (w == trigger_ || trigger_->isAncestorOf(w)) && isEnabled()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint())) {
                open();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                open();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OrvikActionMenu::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        open();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace orvik_ui::chrome_actions
