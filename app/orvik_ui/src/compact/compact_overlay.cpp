#include "orvik_ui/compact/compact_overlay.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/single_child_box.hpp"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::compact {

using foundation::compact;
using foundation::orvikText;
using motion::easeInCubic;
using motion::easeOutCubic;
using motion::OrvikAnimationController;
using motion::OrvikModalMotion;
using motion::OrvikMotion;

// ---- actions

const OrvikModalAction& OrvikModalAction::none() {
    static const OrvikModalAction marker{};
    return marker;
}

bool OrvikModalAction::isNoneMarker() const {
    return label.isEmpty() && !destructive && !busy && !onPressed && !icon && !busyLabel && !detail && key.isEmpty();
}

char32_t OrvikModalAction::resolvedIcon() const {
    if (icon) return *icon;
    return destructive ? 0xE18E : 0xE06C;
}

QString OrvikModalAction::resolvedBusyLabel(const QWidget* context) const {
    if (busyLabel) return *busyLabel;
    return orvik_ui::foundation::l10n(context).kitSaving();
}

std::optional<QString> OrvikModalAction::shownDetail(bool done) const {
    if (busy || done) return std::nullopt;
    return detail;
}

OrvikStackedAction OrvikStackedAction::plain(const QString& key, const QString& label, std::function<void()> onPressed,
                                             std::optional<char32_t> icon) {
    return {key, label, std::move(onPressed), icon, nullptr};
}

OrvikStackedAction OrvikStackedAction::custom(QWidget* child) {
    return {QString(), QString(), {}, std::nullopt, child};
}

// ---- route

double compactModalMaxHeight(double windowHeight, double keyboardInset) {
    return std::clamp(windowHeight - keyboardInset - 48, 240.0, 640.0);
}

namespace {

// The card: clipped to the modal's rounded corners; the content paints its own background.
class ModalCard : public QWidget {
  public:
    explicit ModalCard(bool rounded) : rounded_(rounded) {}

  protected:
    void resizeEvent(QResizeEvent*) override {
        if (!rounded_) return;
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kCompactModalRadius, kCompactModalRadius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }

  private:
    bool rounded_;
};

// Scale about the centre and fade, drawn together.
class CardMotionEffect : public QGraphicsEffect {
  public:
    explicit CardMotionEffect(QObject* parent) : QGraphicsEffect(parent) {}
    void set(double scale, double opacity) {
        scale_ = scale;
        opacity_ = opacity;
        update();
    }
    double opacity() const { return opacity_; }

  protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap pm = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        const QRectF box(offset, pm.deviceIndependentSize());
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setOpacity(opacity_);
        painter->translate(box.center());
        painter->scale(scale_, scale_);
        painter->translate(-box.center());
        painter->drawPixmap(offset, pm);
        painter->restore();
    }

  private:
    double scale_ = 1, opacity_ = 1;
};

}  // namespace

OrvikOverlayRoute::OrvikOverlayRoute(QWidget* window, OrvikOverlayKind kind, const Builder& builder, Done done)
    : QWidget(window), kind_(kind), done_(std::move(done)) {
    setObjectName(kind == OrvikOverlayKind::modal ? QStringLiteral("compact.modal") : QStringLiteral("compact.sheet"));
    setAccessibleName(QStringLiteral("Dismiss"));  // the barrier's label
    setFocusPolicy(Qt::StrongFocus);
    reduced_ = OrvikMotion::reduced(window);
    card_ = new ModalCard(kind == OrvikOverlayKind::modal);
    card_->setParent(this);
    card_->setObjectName(QStringLiteral("compact.overlay.card"));
    auto* l = new QVBoxLayout(card_);
    l->setContentsMargins(0, 0, 0, 0);
    content_ = builder ? builder(this) : new QWidget;
    l->addWidget(content_);
    run_ = new OrvikAnimationController(enterDuration(), this);
    run_->setReverseDuration(exitDuration());
    connect(run_, &OrvikAnimationController::ticked, this, [this](double v) {
        apply();
        if (closing_ && v <= 0) deleteLater();
    });
    window->installEventFilter(this);
    setGeometry(window->rect());
    place();
    show();
    raise();
    setFocus();
    if (enterDuration() == 0)
        run_->setValue(1);
    else
        run_->forward(0);
    apply();
}

int OrvikOverlayRoute::enterDuration() const {
    if (kind_ == OrvikOverlayKind::modal) return static_cast<int>(OrvikModalMotion::duration(parentWidget()).count());
    return reduced_ ? 0 : 300;
}

int OrvikOverlayRoute::exitDuration() const {
    if (kind_ == OrvikOverlayKind::modal) return enterDuration();
    return reduced_ ? 0 : 150;
}

double OrvikOverlayRoute::progress() const { return run_->value(); }

QSize OrvikOverlayRoute::maxCardSize() const {
    if (kind_ == OrvikOverlayKind::modal)
        return QSize(std::min(width(), static_cast<int>(kCompactModalMaxWidth)),
                     static_cast<int>(compactModalMaxHeight(height())));
    return QSize(width(), height());
}

void OrvikOverlayRoute::place() {
    const QSize max = maxCardSize();
    QSize want = content_->sizeHint().expandedTo(content_->minimumSizeHint()).expandedTo(content_->minimumSize());
    want = want.boundedTo(content_->maximumSize());
    if (content_->hasHeightForWidth()) want.setHeight(content_->heightForWidth(std::min(want.width(), max.width())));
    if (kind_ == OrvikOverlayKind::sheet) want.setWidth(width());
    const QSize size = want.boundedTo(max);
    if (kind_ == OrvikOverlayKind::modal)
        card_->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    else
        card_->setGeometry(0, height() - size.height(), size.width(), size.height());
}

void OrvikOverlayRoute::apply() {
    const double t = run_->value();
    const bool forward = !closing_;
    if (kind_ == OrvikOverlayKind::modal) {
        if (enterDuration() == 0) {
            card_->setGraphicsEffect(nullptr);
        } else {
            auto* effect = dynamic_cast<CardMotionEffect*>(card_->graphicsEffect());
            if (!effect) {
                effect = new CardMotionEffect(card_);
                card_->setGraphicsEffect(effect);
            }
            effect->set(OrvikModalMotion::cardScale(t, forward), OrvikModalMotion::cardOpacity(t, forward));
        }
    } else {
        const double eased = forward ? easeOutCubic(t) : easeInCubic(t);
        const int shown = static_cast<int>(std::round(card_->height() * eased));
        card_->move(0, height() - shown);
    }
    update();
}

void OrvikOverlayRoute::close(std::optional<QVariant> result) {
    if (closing_) return;
    closing_ = true;
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    if (done_) done_(std::move(result));
    if (exitDuration() == 0) {
        hide();
        deleteLater();
        return;
    }
    run_->reverse();
}

void OrvikOverlayRoute::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor scrim = compact(this).scrim();
    // The scrim fades with the route.
    const double t = enterDuration() == 0 ? 1 : run_->value();
    scrim.setAlphaF(static_cast<float>(scrim.alphaF() * t));
    p.fillRect(rect(), scrim);
}

void OrvikOverlayRoute::mousePressEvent(QMouseEvent* e) {
    if (!card_->geometry().contains(e->position().toPoint())) dismiss();
    e->accept();
}

void OrvikOverlayRoute::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool OrvikOverlayRoute::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

OrvikOverlayRoute* showCompactModal(QWidget* context, const OrvikOverlayRoute::Builder& builder,
                                    OrvikOverlayRoute::Done done) {
    return new OrvikOverlayRoute(context->window(), OrvikOverlayKind::modal, builder, std::move(done));
}

OrvikOverlayRoute* showCompactSheet(QWidget* context, const OrvikOverlayRoute::Builder& builder,
                                    OrvikOverlayRoute::Done done) {
    return new OrvikOverlayRoute(context->window(), OrvikOverlayKind::sheet, builder, std::move(done));
}

}  // namespace orvik_ui::compact
