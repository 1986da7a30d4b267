#include "orvik_ui/form_overlay/modal_route.hpp"

#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/overlay_frame.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/single_child_box.hpp"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orvik_ui::form_overlay {

using motion::easeInCubic;
using motion::easeOutCubic;
using motion::OrvikModalMotion;

namespace {

double routeInterval(double t, double begin, double end) { return std::clamp((t - begin) / (end - begin), 0.0, 1.0); }

// Fades and scales the content about its centre as one picture.
class RouteMotionEffect : public QGraphicsEffect {
  public:
    explicit RouteMotionEffect(QObject* parent) : QGraphicsEffect(parent) {}
    void set(double scale, double opacity, double dx) {
        scale_ = scale;
        opacity_ = opacity;
        dx_ = dx;
        update();
    }

  protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap pm = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        const QRectF box(offset, pm.deviceIndependentSize());
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setOpacity(opacity_);
        painter->translate(box.center() + QPointF(dx_, 0));
        painter->scale(scale_, scale_);
        painter->translate(-box.center());
        painter->drawPixmap(offset, pm);
        painter->restore();
    }

  private:
    double scale_ = 1, opacity_ = 1, dx_ = 0;
};

}  // namespace

OrvikModalRoute::OrvikModalRoute(QWidget* window, OrvikModalDismiss dismiss, std::optional<OrvikModalSize> size,
                                 bool side, const OrvikModalBuilder& builder, OrvikModalDone done)
    : QWidget(window), done_(std::move(done)) {
    setObjectName(QStringLiteral("orvik.modal.route"));
    setAccessibleName(orvik_ui::foundation::l10n(window).kitDismiss());
    const bool phone = foundation::isCompact(window);
    duration_ = static_cast<int>(OrvikModalMotion::duration(window, phone).count());
    if (duration_ == 0)
        transition_ = OrvikModalTransition::none;
    else if (phone)
        transition_ = OrvikModalTransition::sheet;
    else
        transition_ = side ? OrvikModalTransition::side : OrvikModalTransition::card;
    setGeometry(window->rect());
    gate_ = new OrvikModalGate(dismiss, size, true, this);
    gate_->setGeometry(rect());
    gate_->setPop([this](std::optional<QVariant> result) { pop(std::move(result)); });
    gate_->setChild(builder ? builder(gate_) : new QWidget(gate_));
    run_ = new motion::OrvikAnimationController(duration_, this);
    connect(run_, &motion::OrvikAnimationController::ticked, this, [this](double v) {
        apply();
        if (closing_ && v <= 0) deleteLater();
    });
    window->installEventFilter(this);
    show();
    raise();
    gate_->setFocus(Qt::OtherFocusReason);
    if (duration_ == 0)
        run_->setValue(1);
    else
        run_->forward(0);
    apply();
}

QWidget* OrvikModalRoute::content() const { return gate_->child(); }

double OrvikModalRoute::progress() const { return run_->value(); }

void OrvikModalRoute::apply() {
    QWidget* child = content();
    if (!child) return;
    const double t = run_->value();
    const bool forward = !closing_;
    if (transition_ == OrvikModalTransition::none || (t >= 1 && !closing_)) {
        child->setGraphicsEffect(nullptr);
        child->move(0, 0);
        update();
        return;
    }
    if (transition_ == OrvikModalTransition::sheet) {
        child->setGraphicsEffect(nullptr);
        const auto* frame = qobject_cast<OrvikOverlayFrame*>(child);
        const int travel = frame ? frame->card()->height() : child->height();
        const double eased = forward ? easeOutCubic(t) : easeInCubic(routeInterval(t, 0.5, 1));
        child->move(0, static_cast<int>(std::round(travel * (1 - eased))));
    } else {
        auto* effect = dynamic_cast<RouteMotionEffect*>(child->graphicsEffect());
        if (!effect) {
            effect = new RouteMotionEffect(child);
            child->setGraphicsEffect(effect);
        }
        if (transition_ == OrvikModalTransition::card) {
            effect->set(OrvikModalMotion::cardScale(t, forward), OrvikModalMotion::cardOpacity(t, forward), 0);
        } else {
            const double v = forward ? easeOutCubic(t) : easeInCubic(routeInterval(t, 0.25, 1));
            effect->set(1, v, (1 - t) * 40);
        }
    }
    update();
}

void OrvikModalRoute::pop(std::optional<QVariant> result) {
    if (closing_) return;
    closing_ = true;
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    // Nothing under the closing route takes input any more.
    gate_->setEnabled(false);
    OrvikModalDone done = std::move(done_);
    if (duration_ == 0) {
        hide();
        deleteLater();
    } else {
        run_->reverse();
    }
    if (done) done(std::move(result));
}

void OrvikModalRoute::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor scrim = foundation::compact(this).scrim();
    scrim.setAlphaF(static_cast<float>(scrim.alphaF() * (duration_ == 0 ? 1 : run_->value())));
    p.fillRect(rect(), scrim);
}

bool OrvikModalRoute::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        gate_->setGeometry(rect());
    }
    return QWidget::eventFilter(watched, event);
}

OrvikModalRoute* showOrvikModal(QWidget* context, const OrvikModalBuilder& builder, OrvikShowModalOptions options,
                                OrvikModalDone done) {
    return new OrvikModalRoute(context->window(), options.dismiss, options.size, isSide(options.size), builder,
                               std::move(done));
}

OrvikModalRoute* showOrvikDialog(QWidget* context, const OrvikModalBuilder& builder, bool barrierDismissible,
                                 OrvikModalDone done) {
    return new OrvikModalRoute(context->window(),
                               barrierDismissible ? OrvikModalDismiss::guardUnsaved : OrvikModalDismiss::explicitOnly,
                               std::nullopt, false, builder, std::move(done));
}

OrvikModalRoute* showOrvikFormSheet(QWidget* context, QWidget* content, const QString& title,
                                    OrvikFormSheetOptions options, OrvikModalDone done) {
    auto builder = [=](QWidget* gate) -> QWidget* {
        return new OrvikOverlayFrame({.kind = OrvikFrameKind::side,
                                      .title = title,
                                      .description = options.description,
                                      .leading = options.leading,
                                      .titleTag = options.titleTag,
                                      .body = content,
                                      .footer = options.footer,
                                      .width = widthOf(options.size),
                                      .scrollable = options.scrollable,
                                      .padded = options.padded,
                                      .closable = true,
                                      .fitContent = options.fitContent},
                                     gate);
    };
    return new OrvikModalRoute(context->window(), OrvikModalDismiss::guardUnsaved, std::nullopt, true, builder,
                               std::move(done));
}

OrvikModalRoute* orvikTopmostRoute(const QWidget* context) {
    if (!context) return nullptr;
    OrvikModalRoute* found = nullptr;
    // Routes are direct children of the window, stacked in the order they opened.
    for (auto* r : context->window()->findChildren<OrvikModalRoute*>(Qt::FindDirectChildrenOnly))
        if (!r->closing()) found = r;
    return found;
}

OrvikModalRoute* showOrvikFormDialog(QWidget* context, QWidget* content, const QString& title,
                                     OrvikFormDialogOptions options, OrvikModalDone done) {
    auto builder = [=](QWidget* gate) -> QWidget* {
        return new OrvikOverlayFrame({.kind = OrvikFrameKind::dialog,
                                      .title = title,
                                      .description = options.description,
                                      .body = content,
                                      .footer = options.footer,
                                      .width = widthOf(options.size),
                                      .scrollable = options.scrollable,
                                      .padded = options.padded,
                                      .closable = options.dismiss != OrvikModalDismiss::never},
                                     gate);
    };
    return new OrvikModalRoute(context->window(), options.dismiss, std::nullopt, false, builder, std::move(done));
}

}  // namespace orvik_ui::form_overlay
