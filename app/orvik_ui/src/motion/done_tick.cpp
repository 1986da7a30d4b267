#include "orvik_ui/motion/done_tick.hpp"
#include "motion/edge_fade.hpp"

#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvik_ui::motion {

OrvikDoneTick::OrvikDoneTick(double size, const QColor& color, const QColor& tickColor,
                             std::optional<double> strokeWidth, QWidget* parent)
    : QWidget(parent),
      size_(size),
      color_(color),
      tickColor_(tickColor),
      stroke_(resolvedStroke(size, strokeWidth)),
      run_(new OrvikAnimationController(450, this)) {
    setFixedSize(static_cast<int>(std::ceil(size)), static_cast<int>(std::ceil(size)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(run_, &OrvikAnimationController::ticked, this, [this] { update(); });
}

double OrvikDoneTick::resolvedStroke(double size, std::optional<double> strokeWidth) {
    return strokeWidth ? *strokeWidth : std::max(size / 18, 2.0);
}

double OrvikDoneTick::discRadius(double t, double s) {
    return s / 2 * cubicBezierEase(0.3, 1.3, 0.5, 1.0, std::clamp(t / (2.0 / 3.0), 0.0, 1.0));
}

double OrvikDoneTick::tickProgress(double t) { return std::clamp((t - 5.0 / 9.0) / (4.0 / 9.0), 0.0, 1.0); }

std::array<QPointF, 3> OrvikDoneTick::tickPoints(double s, bool disc) {
    const double e = (disc ? 0.28 : 0.12) * s;
    const double w = s - 2 * e;
    return {QPointF(e, e + 0.55 * w), QPointF(e + 0.36 * w, e + 0.88 * w), QPointF(e + w, e + 0.18 * w)};
}

double OrvikDoneTick::progress() const { return run_->value(); }

QSize OrvikDoneTick::sizeHint() const {
    return QSize(static_cast<int>(std::ceil(size_)), static_cast<int>(std::ceil(size_)));
}

void OrvikDoneTick::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The mark plays once per view.
    if (started_) return;
    started_ = true;
    if (OrvikMotion::reduced(this))
        run_->setValue(1);
    else
        run_->forward(0);
}

void OrvikDoneTick::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = run_->value();
    const double s = std::min(width(), height());
    const QPointF centre(width() / 2.0, height() / 2.0);
    if (hasDisc()) {
        const double r = discRadius(t, s);
        p.setPen(Qt::NoPen);
        p.setBrush(color_);
        p.drawEllipse(centre, r, r);
    }
    const double progress = tickProgress(t);
    if (progress <= 0) return;
    const auto pts = tickPoints(s, hasDisc());
    QPainterPath path(pts[0]);
    path.lineTo(pts[1]);
    path.lineTo(pts[2]);
    const double drawn = path.length() * easeOutCubic(progress);
    // The part of the polyline up to the drawn length.
    QPainterPath part(pts[0]);
    double left = drawn;
    for (int i = 1; i < 3 && left > 0; ++i) {
        const QPointF d = pts[i] - pts[i - 1];
        const double len = std::hypot(d.x(), d.y());
        const double f = std::min(1.0, left / len);
        part.lineTo(pts[i - 1] + d * f);
        left -= len;
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(tickColor_, stroke_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(part);
}

// ---- edge fade

class OrvikEdgeFade::Band : public QWidget {
  public:
    Band(QWidget* parent, QColor color, OrvikAxisDirection edge) : QWidget(parent), color_(color), edge_(edge) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRectF r(rect());
        QPointF inner, outer;
        switch (edge_) {
            case OrvikAxisDirection::up:
                inner = QPointF(r.center().x(), r.bottom());
                outer = QPointF(r.center().x(), r.top());
                break;
            case OrvikAxisDirection::down:
                inner = QPointF(r.center().x(), r.top());
                outer = QPointF(r.center().x(), r.bottom());
                break;
            case OrvikAxisDirection::right:
                inner = QPointF(r.left(), r.center().y());
                outer = QPointF(r.right(), r.center().y());
                break;
            case OrvikAxisDirection::left:
                inner = QPointF(r.right(), r.center().y());
                outer = QPointF(r.left(), r.center().y());
                break;
        }
        QLinearGradient g(inner, outer);
        QColor clear = color_;
        clear.setAlpha(0);
        g.setColorAt(0, clear);
        g.setColorAt(1, color_);
        p.fillRect(r, g);
    }

  private:
    QColor color_;
    OrvikAxisDirection edge_;
};

OrvikEdgeFade::OrvikEdgeFade(QWidget* child, const QColor& color, OrvikAxisDirection edge, double extent, bool visible,
                             QWidget* parent)
    : QWidget(parent), child_(child), band_(nullptr), edge_(edge), extent_(extent), visible_(visible) {
    if (child_) child_->setParent(this);
    if (visible_) band_ = new Band(this, color, edge);
}

QRect OrvikEdgeFade::bandRect() const { return band_ ? band_->geometry() : QRect(); }

QSize OrvikEdgeFade::sizeHint() const { return child_ ? child_->sizeHint() : QSize(); }
QSize OrvikEdgeFade::minimumSizeHint() const { return child_ ? child_->minimumSizeHint() : QSize(); }

void OrvikEdgeFade::resizeEvent(QResizeEvent*) {
    if (child_) child_->setGeometry(rect());
    if (!band_) return;
    const int e = static_cast<int>(std::round(extent_));
    switch (edge_) {
        case OrvikAxisDirection::up:
            band_->setGeometry(0, 0, width(), e);
            break;
        case OrvikAxisDirection::down:
            band_->setGeometry(0, height() - e, width(), e);
            break;
        case OrvikAxisDirection::left:
            band_->setGeometry(0, 0, e, height());
            break;
        case OrvikAxisDirection::right:
            band_->setGeometry(width() - e, 0, e, height());
            break;
    }
    band_->raise();
}

}  // namespace orvik_ui::motion
