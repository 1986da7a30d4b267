#include "orvik_ui/menu/context_menu.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik_ui::menu {

using foundation::compact;
using foundation::watchOrvikTheme;
using motion::OrvikAnimationController;
using motion::OrvikMotion;

// ---- context menu

QPointF orvikContextMenuPosition(const QSizeF& overlay, const QSizeF& menu, const QPointF& anchor) {
    double x = anchor.x();
    if (x + menu.width() > overlay.width()) x = anchor.x() - menu.width();
    double y = anchor.y();
    if (y + menu.height() > overlay.height()) y = anchor.y() - menu.height();
    return QPointF(std::clamp(x, 0.0, overlay.width()), std::clamp(y, 0.0, overlay.height()));
}

namespace {

class MenuBox : public QWidget {
  public:
    MenuBox() { watchOrvikTheme(this); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 18, 18);
        // The close shadow; the wide one is the widget's drop-shadow effect.
        p.fillPath(shape.translated(0, 2), QColor::fromRgba(0x0F0F2B47));
        p.fillPath(shape, compact(this).surface);
    }
};

}  // namespace

OrvikContextMenuRoute::OrvikContextMenuRoute(QWidget* window, std::vector<OrvikMenuItem> items, QPointF anchor,
                                             std::function<void()> onClosed)
    : QWidget(window), anchor_(anchor), onClosed_(std::move(onClosed)), fade_(new OrvikAnimationController(80, this)) {
    setObjectName(QStringLiteral("menu.context"));
    setAccessibleName(QStringLiteral("Dismiss menu"));
    setFocusPolicy(Qt::StrongFocus);
    menu_ = new MenuBox;
    menu_->setParent(this);
    menu_->setObjectName(QStringLiteral("menu.context.box"));
    auto* l = new QVBoxLayout(menu_);
    l->setContentsMargins(6, 6, 6, 6);
    QPointer<OrvikContextMenuRoute> self(this);
    l->addWidget(new OrvikMenuList(std::move(items), [self] {
        if (self) self->close();
    }));
    auto* shadow = new QGraphicsDropShadowEffect(menu_);
    shadow->setColor(QColor::fromRgba(0x290F2B47));
    shadow->setOffset(0, 24);
    shadow->setBlurRadius(60);
    menu_->setGraphicsEffect(shadow);
    window->installEventFilter(this);
    setGeometry(window->rect());
    place();
    auto* opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(opacity);
    connect(fade_, &OrvikAnimationController::ticked, this, [this, opacity](double v) {
        opacity->setOpacity(v);
        if (closing_ && v <= 0) deleteLater();
    });
    if (OrvikMotion::reduced(window))
        fade_->setValue(1);
    else
        fade_->forward(0);
    opacity->setOpacity(fade_->value());
    show();
    raise();
    setFocus();
}

void OrvikContextMenuRoute::place() {
    const QSize size = menu_->sizeHint();
    const QPointF at = orvikContextMenuPosition(QSizeF(this->size()), QSizeF(size), anchor_);
    menu_->setGeometry(QRect(at.toPoint(), size));
}

void OrvikContextMenuRoute::setAnchor(QPointF anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    place();
}

void OrvikContextMenuRoute::close() {
    if (closing_) return;
    closing_ = true;
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    if (onClosed_) onClosed_();
    if (OrvikMotion::reduced(this)) {
        hide();
        deleteLater();
    } else {
        fade_->reverse();
    }
}

void OrvikContextMenuRoute::mousePressEvent(QMouseEvent* e) {
    if (!menu_->geometry().contains(e->position().toPoint())) close();
    e->accept();
}

void OrvikContextMenuRoute::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(e);
}

bool OrvikContextMenuRoute::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

OrvikContextMenuRoute* showOrvikContextMenu(QWidget* context, std::vector<OrvikMenuItem> items, QPointF position,
                                            std::function<void()> onClosed) {
    if (items.empty()) {
        if (onClosed) onClosed();
        return nullptr;
    }
    return new OrvikContextMenuRoute(context->window(), std::move(items), position, std::move(onClosed));
}

}  // namespace orvik_ui::menu
