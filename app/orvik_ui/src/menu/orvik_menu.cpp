#include "menu/orvik_menu.hpp"

#include "kit/kit_popover.hpp"
#include "menu/search_menu_list.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik_ui::menu {

OrvikMenu::OrvikMenu(std::vector<OrvikMenuItem> items, QWidget* trigger, OrvikMenuTriggerOptions options,
                     QWidget* parent)
    : QWidget(parent), items_(std::move(items)), trigger_(trigger), options_(std::move(options)) {
    if (!options_.key.isEmpty()) setObjectName(options_.key);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(trigger_);
    setFocusProxy(trigger_);
    if (auto* button = qobject_cast<QAbstractButton*>(trigger_))
        connect(button, &QAbstractButton::clicked, this, [this] { open(); });
    else if (trigger_->focusPolicy() == Qt::NoFocus)
        trigger_->setFocusPolicy(Qt::StrongFocus);
    // Views drawn inside the trigger (a chip's label, a pill's icon) may take the click themselves.
    trigger_->installEventFilter(this);
    for (QWidget* inner : trigger_->findChildren<QWidget*>()) inner->installEventFilter(this);
    trigger_->setAccessibleDescription(QStringLiteral("menu"));
}

OrvikMenu::~OrvikMenu() {
    if (popover_) delete popover_.data();
}

bool OrvikMenu::isOpen() const { return popover_ && popover_->isVisible(); }

QWidget* OrvikMenu::popover() const { return popover_; }

void OrvikMenu::open() {
    if (isOpen()) return;
    if (provider_) items_ = provider_();
    QPointer<OrvikMenu> self(this);
    auto closer = [self] {
        if (self) self->close();
    };
    QWidget* content = options_.searchable ? static_cast<QWidget*>(new OrvikSearchMenuList(items_, closer))
                                           : static_cast<QWidget*>(new OrvikMenuList(items_, closer));
    content->setObjectName(QStringLiteral("menu.list"));
    popover_ = new kit::KitPopover(content, this);
    popover_->setObjectName(QStringLiteral("menu.popover"));
    connect(popover_, &kit::KitPopover::closed, this, [self] {
        if (!self) return;
        emit self->openChanged(false);
        if (self->popover_) self->popover_->deleteLater();
        // Back to the trigger, so the keyboard carries on where it was.
        if (self->trigger_) self->trigger_->setFocus(Qt::PopupFocusReason);
    });
    popover_->showBelow(trigger_, 4);
    if (options_.align == OrvikMenuAlign::end) {
        const QPoint right = trigger_->mapToGlobal(QPoint(trigger_->width(), 0));
        popover_->move(right.x() - popover_->width() + 8, popover_->y());
    }
    emit openChanged(true);
    // The first enabled row takes the focus, unless the filter field already did.
    QTimer::singleShot(0, popover_, [p = popover_] {
        if (!p || (QApplication::focusWidget() && p->isAncestorOf(QApplication::focusWidget()))) return;
        for (auto* row : p->findChildren<OrvikMenuRow*>())
            if (row->item().enabled) {
                row->setFocus(Qt::PopupFocusReason);
                return;
            }
    });
}

void OrvikMenu::close() {
    if (popover_) popover_->hide();
}

bool OrvikMenu::fromTrigger(const QObject* watched) const {
    const auto* w = qobject_cast<const QWidget*>(watched);
    return w && trigger_ && (w == trigger_ || trigger_->isAncestorOf(w));
}

bool OrvikMenu::eventFilter(QObject* watched, QEvent* event) {
    if (!fromTrigger(watched) || !isEnabled()) return QWidget::eventFilter(watched, event);
    const bool button = qobject_cast<QAbstractButton*>(trigger_) != nullptr;
    if (event->type() == QEvent::MouseButtonRelease && !button) {
        auto* e = static_cast<QMouseEvent*>(event);
        auto* w = static_cast<QWidget*>(watched);
        if (e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint())) {
            open();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down ||
            (!button && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space))) {
            open();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace orvik_ui::menu
