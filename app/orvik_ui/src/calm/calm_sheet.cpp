#include "orvik_ui/calm/calm_sheet.hpp"

#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QGraphicsBlurEffect>
#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace orvik_ui::calm {

using foundation::compact;
using foundation::OrvikThemeHost;
using foundation::orvikType;
using foundation::watchOrvikTheme;
using kit::KitText;
using motion::OrvikAnimationController;
using motion::OrvikModalMotion;
using motion::OrvikMotion;

namespace {

bool narrowWindow(const QWidget* w) {
    const QWidget* win = w->window();
    return (win ? win->width() : w->width()) < 600;
}

// What lay behind, blurred with a Gaussian of sigma 6.
QImage blurredImage(const QPixmap& source) {
    if (source.isNull()) return {};
    QGraphicsScene scene;
    auto* item = scene.addPixmap(source);
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(12);  // Qt's radius spans about two sigmas
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    scene.render(&p, QRectF(out.rect()), QRectF(QPointF(0, 0), QSizeF(source.size())));
    return out;
}

}  // namespace

// ---- Sheet -------------------------------------------------------------------------

OrvikCalmSheet::OrvikCalmSheet(OrvikCalmSheetOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("calm.sheet"));
    arrive_ = new OrvikAnimationController(200, this, 1);
    connect(arrive_, &OrvikAnimationController::ticked, this, [this](double t) {
        if (auto* e = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect()))
            e->setOpacity(OrvikModalMotion::cardOpacity(t, true));
        update();
    });

    content_ = new QWidget;
    content_->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new KitText(
        options_.title,
        [](const QWidget* w) {
            return orvikType(w)
                .px(narrowWindow(w) ? 24 : 32)
                .withWeight(600)
                .withLetterSpacing(-0.4)
                .withHeight(1.15)
                .withColor(compact(w).ink);
        },
        content_);
    title->setObjectName(QStringLiteral("calm.sheet.title"));
    title->setWrap(true);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(title);
    if (options_.message) {
        column->addSpacing(12);
        auto* message = new KitText(
            *options_.message,
            [](const QWidget* w) { return orvikType(w).px(16).withHeight(1.45).withColor(compact(w).inkSoft); },
            content_);
        message->setObjectName(QStringLiteral("calm.sheet.message"));
        message->setWrap(true);
        message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        column->addWidget(message);
    }
    if (!options_.children.empty()) {
        column->addSpacing(24);
        for (QWidget* c : options_.children) column->addWidget(c);
    }

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setWidget(content_);
    content_->setAutoFillBackground(false);
    scroll_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->addWidget(scroll_, 1);
    if (!options_.actions.empty()) {
        outer->addSpacing(28);
        actions_ = new QWidget(this);
        actions_->setObjectName(QStringLiteral("calm.sheet.actions"));
        auto* stack = new QVBoxLayout(actions_);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(8);
        for (QWidget* a : options_.actions) stack->addWidget(a);
        outer->addWidget(actions_);
    }
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    applyPadding();
    watchOrvikTheme(this);
}

bool OrvikCalmSheet::isNarrow() const { return narrowWindow(this); }
bool OrvikCalmSheet::isDocked() const { return options_.docked.value_or(isNarrow()); }

QMargins OrvikCalmSheet::padding() const {
    const bool narrow = isNarrow();
    const int side = narrow ? 24 : 48;
    return QMargins(side, narrow ? 28 : 40, side, isDocked() ? 0 + 20 : 28);
}

QColor OrvikCalmSheet::surfaceColor() const {
    return OrvikThemeHost::of(this).theme().isDark() ? QColor::fromRgba(0xFF101820) : QColor::fromRgba(0xFFF5F3EC);
}

double OrvikCalmSheet::arrival() const { return arrive_->value(); }

void OrvikCalmSheet::applyPadding() {
    if (layout()) layout()->setContentsMargins(padding());
}

int OrvikCalmSheet::heightForWidth(int w) const {
    const QMargins m = padding();
    const int inner = std::max(0, w - m.left() - m.right());
    int h = m.top() + m.bottom();
    QLayout* cl = content_->layout();
    h += cl->hasHeightForWidth() ? cl->totalHeightForWidth(inner) : cl->totalSizeHint().height();
    if (actions_) {
        QLayout* al = actions_->layout();
        h += 28 + (al->hasHeightForWidth() ? al->totalHeightForWidth(inner) : al->totalSizeHint().height());
    }
    return h;
}

QSize OrvikCalmSheet::sizeHint() const {
    const int w = static_cast<int>(options_.maxWidth);
    return QSize(w, heightForWidth(w));
}

void OrvikCalmSheet::resizeEvent(QResizeEvent* e) {
    applyPadding();
    QWidget::resizeEvent(e);
}

void OrvikCalmSheet::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (arrived_) return;
    arrived_ = true;
    applyPadding();
    // The entry: a fade over the first 60 % and a growth from 0.96, played once.
    if (OrvikMotion::reduced(this)) {
        arrive_->setValue(1);
        return;
    }
    auto* fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0);
    setGraphicsEffect(fade);
    arrive_->setDuration(200);
    arrive_->forward(0);
}

void OrvikCalmSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    const double scale = OrvikModalMotion::cardScale(arrive_->value(), true);
    if (scale < 1) {
        p.translate(r.center());
        p.scale(scale, scale);
        p.translate(-r.center());
    }
    QPainterPath shape;
    if (isDocked()) {
        // Rounded top, square bottom.
        shape.addRoundedRect(r.adjusted(0, 0, 0, 28), 28, 28);
        shape = shape.intersected([&] {
            QPainterPath clip;
            clip.addRect(r);
            return clip;
        }());
    } else {
        shape.addRoundedRect(r, 28, 28);
    }
    p.fillPath(shape, surfaceColor());
}

// ---- Backdrop ----------------------------------------------------------------------

OrvikCalmBackdrop::OrvikCalmBackdrop(QWidget* host, QWidget* child, bool dark, std::function<void()> onDismiss)
    : QWidget(host), child_(child), dark_(dark), onDismiss_(std::move(onDismiss)) {
    setObjectName(QStringLiteral("calm.scrim"));
    if (host) blurred_ = blurredImage(host->grab());
    tap_ = this;
    tap_->setProperty("orvikKeyAlias", QStringLiteral("calm.scrim.tap"));
    child_->setParent(this);
    if (host) {
        setGeometry(host->rect());
        host->installEventFilter(this);
    }
    child_->show();
}

QColor OrvikCalmBackdrop::scrimColor() const {
    return dark_ ? QColor::fromRgba(0x66000000) : QColor::fromRgba(0x2E0F2B47);
}

QRect OrvikCalmBackdrop::childRect() const {
    const QRect area = rect();
    if (width() >= 600) {
        const QRect inner = area.adjusted(16, 16, -16, -16);
        const int w = std::min(inner.width(), child_->sizeHint().width());
        const int h = std::min(inner.height(),
                               child_->hasHeightForWidth() ? child_->heightForWidth(w) : child_->sizeHint().height());
        return QRect(inner.left() + (inner.width() - w) / 2, inner.top() + (inner.height() - h) / 2, w, h);
    }
    const int w = std::min(area.width(), child_->sizeHint().width());
    const int h =
        std::min(area.height(), child_->hasHeightForWidth() ? child_->heightForWidth(w) : child_->sizeHint().height());
    return QRect((area.width() - w) / 2, area.height() - h, w, h);
}

void OrvikCalmBackdrop::resizeEvent(QResizeEvent*) { child_->setGeometry(childRect()); }

bool OrvikCalmBackdrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void OrvikCalmBackdrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!blurred_.isNull()) p.drawImage(QPointF(0, 0), blurred_);
    p.fillRect(rect(), scrimColor());
}

void OrvikCalmBackdrop::mouseReleaseEvent(QMouseEvent* e) {
    if (!child_->geometry().contains(e->position().toPoint()) && onDismiss_) onDismiss_();
}

// ---- Route -------------------------------------------------------------------------

OrvikCalmSheetRoute::OrvikCalmSheetRoute(OrvikCalmBackdrop* backdrop,
                                         std::function<void(std::optional<QVariant>)> onClosed, QObject* parent)
    : QObject(parent), backdrop_(backdrop), onClosed_(std::move(onClosed)) {
    const int ms = static_cast<int>(OrvikModalMotion::duration(backdrop).count());
    fade_ = new OrvikAnimationController(std::max(ms, 1), this, ms == 0 ? 1 : 0);
    auto* effect = new QGraphicsOpacityEffect(backdrop);
    effect->setOpacity(fade_->value());
    backdrop->setGraphicsEffect(effect);
    connect(fade_, &OrvikAnimationController::ticked, this, [this, effect](double t) {
        if (backdrop_) effect->setOpacity(t);
    });
    backdrop->show();
    backdrop->raise();
    if (ms > 0) fade_->forward(0);
}

double OrvikCalmSheetRoute::fade() const { return fade_->value(); }

void OrvikCalmSheetRoute::close(std::optional<QVariant> result) {
    if (!backdrop_) return;
    QPointer<OrvikCalmBackdrop> gone = backdrop_;
    backdrop_ = nullptr;
    gone->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int ms = static_cast<int>(OrvikModalMotion::duration(gone).count());
    if (ms == 0) {
        gone->deleteLater();
        deleteLater();
    } else {
        // The whole page fades out, then the route goes.
        connect(fade_, &OrvikAnimationController::ticked, this, [this, gone](double t) {
            if (gone)
                if (auto* e = qobject_cast<QGraphicsOpacityEffect*>(gone->graphicsEffect())) e->setOpacity(t);
            if (t <= 0) {
                if (gone) gone->deleteLater();
                deleteLater();
            }
        });
        fade_->setDuration(ms);
        fade_->reverse();
    }
    if (onClosed_) onClosed_(std::move(result));
}

OrvikCalmSheetRoute* showOrvikCalmSheet(QWidget* context, const std::function<QWidget*()>& builder,
                                        std::function<void(std::optional<QVariant>)> onClosed,
                                        bool barrierDismissible) {
    QWidget* host = context->window();
    const bool dark = OrvikThemeHost::of(context).theme().isDark();
    auto holder = std::make_shared<QPointer<OrvikCalmSheetRoute>>();
    std::function<void()> dismiss;
    if (barrierDismissible)
        dismiss = [holder] {
            if (*holder) (*holder)->close();
        };
    auto* backdrop = new OrvikCalmBackdrop(host, builder(), dark, dismiss);
    auto* route = new OrvikCalmSheetRoute(backdrop, std::move(onClosed), host);
    *holder = route;
    return route;
}

}  // namespace orvik_ui::calm
