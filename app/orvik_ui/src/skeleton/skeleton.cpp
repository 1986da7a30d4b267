#include "orvik_ui/skeleton/chart_bones.hpp"
#include "orvik_ui/skeleton/skeleton.hpp"
#include "skeleton/skeleton_rows.hpp"
#include "orvik_ui/skeleton/updating_tag.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace orvik_ui::skeleton {

using foundation::compact;
using foundation::inheritedValue;
using foundation::lerpColor;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikScope;
using foundation::orvikText;
using foundation::OrvikTextStyle;
using foundation::OrvikThemeHost;
using foundation::orvikType;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using motion::OrvikMotion;

namespace {

constexpr const char* kSkeleton = "orvikSkeleton";

OrvikSkeleton* enclosingSkeleton(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* s = qobject_cast<OrvikSkeleton*>(const_cast<QWidget*>(w))) return s;
    return nullptr;
}

struct RowPattern {
    double title, subtitle, trailing;
};
constexpr RowPattern kPatterns[] = {
    {0.62, 0.4, 54}, {0.48, 0.56, 62}, {0.7, 0.34, 46}, {0.54, 0.46, 58}, {0.4, 0.3, 50}};

}  // namespace

OrvikSkeleton::OrvikSkeleton(QWidget* child, bool enabled, QWidget* parent)
    : OrvikScope(kSkeleton, enabled, child, parent),
      ticker_(new QTimer(this)),
      started_(QDateTime::currentMSecsSinceEpoch()) {
    setObjectName(QStringLiteral("orvik.skeleton"));
    ticker_->setInterval(33);
    connect(ticker_, &QTimer::timeout, this, [this] {
        if (isOn() && !OrvikMotion::reduced(this)) update();
    });
    if (enabled) ticker_->start();
}

void OrvikSkeleton::setEnabled(bool enabled) {
    setValue(enabled);
    if (enabled)
        ticker_->start();
    else
        ticker_->stop();
}

bool OrvikSkeleton::isOn() const { return property(kSkeleton).toBool(); }

double OrvikSkeleton::phase() const {
    const qint64 t = (QDateTime::currentMSecsSinceEpoch() - started_) % 1500;
    return t / 1500.0;
}

bool OrvikSkeleton::showing(const QWidget* widget) {
    const OrvikSkeleton* s = enclosingSkeleton(widget);
    return s && s->isOn();
}

QColor OrvikSkeleton::baseColor(const QWidget* widget) { return compact(widget).sunken; }

QColor OrvikSkeleton::highlightColor(const QWidget* widget) {
    const OrvikCompactTokens& t = compact(widget);
    return lerpColor(t.sunken, t.ink, t.isDark() ? 0.12 : 0.06);
}

void orvikPaintPlaceholder(QPainter& p, const QWidget* view, const QPainterPath& shape) {
    const QColor base = OrvikSkeleton::baseColor(view);
    const OrvikSkeleton* s = enclosingSkeleton(view);
    if (!s || OrvikMotion::reduced(view)) {
        p.fillPath(shape, base);
        return;
    }
    // The gradient lives in the skeleton's coordinates so every placeholder shares one sweep.
    const QPointF origin = view->mapTo(s, QPoint(0, 0));
    const double w = s->width(), h = s->height();
    const double travel = -0.5 + 2.0 * s->phase();
    const double dx = (travel - 0.5) * 2 * w;
    QLinearGradient g(QPointF(dx - origin.x(), 0.35 * h - origin.y()),
                      QPointF(dx + w - origin.x(), 0.65 * h - origin.y()));
    g.setColorAt(0.0, base);
    g.setColorAt(0.1, base);
    g.setColorAt(0.3, OrvikSkeleton::highlightColor(view));
    g.setColorAt(0.4, base);
    g.setColorAt(1.0, base);
    g.setSpread(QGradient::PadSpread);
    p.fillPath(shape, g);
}

// ---- rows

OrvikSkeletonRows::OrvikSkeletonRows(int count, double rowHeight, QWidget* parent)
    : QWidget(parent), count_(count), rowHeight_(rowHeight) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(std::ceil(count * rowHeight)));
    watchOrvikTheme(this);
}

QSize OrvikSkeletonRows::sizeHint() const { return QSize(300, static_cast<int>(std::ceil(count_ * rowHeight_))); }

OrvikSkeletonRows::RowShapes OrvikSkeletonRows::rowShapes(int i, double width) const {
    const RowPattern& pat = kPatterns[i % 5];
    const double top = i * rowHeight_;
    const double mid = top + rowHeight_ / 2;
    const double free = width - 40 - 14 - 14 - pat.trailing;
    RowShapes s;
    s.avatar = QRectF(0, mid - 20, 40, 40);
    const double x = 40 + 14;
    const double column = 11 + 8 + 8;
    s.title = QRectF(x, mid - column / 2, free * pat.title, 11);
    s.subtitle = QRectF(x, mid - column / 2 + 19, free * pat.subtitle, 8);
    s.trailing = QRectF(width - pat.trailing, mid - 5.5, pat.trailing, 11);
    s.topBorder = i > 0;
    return s;
}

void OrvikSkeletonRows::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    for (int i = 0; i < count_; ++i) {
        const RowShapes s = rowShapes(i, width());
        if (s.topBorder) p.fillRect(QRectF(0, i * rowHeight_, width(), 1), t.line);
        QPainterPath avatar, bars, soft;
        avatar.addRoundedRect(s.avatar, 13, 13);
        bars.addRoundedRect(s.title, 5.5, 5.5);
        bars.addRoundedRect(s.trailing, 5.5, 5.5);
        soft.addRoundedRect(s.subtitle, 4, 4);
        orvikPaintPlaceholder(p, this, avatar);
        orvikPaintPlaceholder(p, this, bars);
        p.setOpacity(0.7);
        orvikPaintPlaceholder(p, this, soft);
        p.setOpacity(1);
    }
}

// ---- chart bone

OrvikChartBone::OrvikChartBone(QWidget* parent) : QWidget(parent) { watchOrvikTheme(this); }

QPainterPath OrvikChartBone::wavePath(QSizeF size) {
    static const double levels[] = {0.55, 0.48, 0.58, 0.4, 0.46, 0.34, 0.42, 0.3};
    const double W = size.width(), H = size.height();
    QPainterPath path;
    path.moveTo(0, 0.62 * H);
    for (int i = 0; i < 8; ++i) {
        const double prev = i == 0 ? 0.62 : levels[i - 1];
        const double m = (i + 0.5) * W / 8;
        path.cubicTo(QPointF(m, prev * H), QPointF(m, levels[i] * H), QPointF((i + 1) * W / 8, levels[i] * H));
    }
    path.lineTo(W, H);
    path.lineTo(0, H);
    path.closeSubpath();
    return path;
}

void OrvikChartBone::paintBone(QPainter& p, const QWidget* view, const QRectF& area) {
    p.save();
    p.setClipRect(area);
    const QColor line = compact(view).line;
    for (int i = 0; i < 5; ++i) {
        const double y = area.top() + (area.height() - 1) * i / 4.0;
        p.fillRect(QRectF(area.left(), y, area.width(), 1), line);
    }
    p.setRenderHint(QPainter::Antialiasing);
    orvikPaintPlaceholder(p, view, wavePath(area.size()).translated(area.topLeft()));
    p.restore();
}

void OrvikChartBone::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintBone(p, this, QRectF(rect()));
}

// ---- sparkline bone

OrvikSparklineBone::OrvikSparklineBone(double height, QWidget* parent) : QWidget(parent) {
    setFixedHeight(static_cast<int>(std::ceil(height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

QRectF OrvikSparklineBone::barRect(QSizeF size) {
    const double h = 0.4 * size.height();
    return QRectF(0, size.height() - h, size.width(), h);
}

void OrvikSparklineBone::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(barRect(size()), 6, 6);
    orvikPaintPlaceholder(p, this, path);
}

// ---- updating tag

OrvikUpdatingTag::OrvikUpdatingTag(bool compact, QWidget* parent) : QWidget(parent), compact_(compact) {
    setObjectName(QStringLiteral("orvik.updating"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    watchOrvikTheme(this);
    refreshAccessibleName();
    connect(&OrvikThemeHost::global(), &OrvikThemeHost::changed, this, [this] { refreshAccessibleName(); });
}

QString OrvikUpdatingTag::text() const { return orvik_ui::foundation::l10n(this).kitUpdating(); }

static OrvikTextStyle updatingStyle(const QWidget* w, bool small) {
    return orvikType(w).px(small ? 10.5 : 11).withWeight(500).withColor(compact(w).inkSoft);
}

QSize OrvikUpdatingTag::sizeHint() const {
    const double w = measureText(text(), updatingStyle(this, compact_)) + 16;
    return QSize(static_cast<int>(std::ceil(w)), compact_ ? 20 : 22);
}

void OrvikUpdatingTag::showEvent(QShowEvent*) { refreshAccessibleName(); }

void OrvikUpdatingTag::refreshAccessibleName() {
    setAccessibleName(orvik_ui::foundation::l10n(this).kitLastFiguresShownUpdating());
}

void OrvikUpdatingTag::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    const QRectF box(rect());
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(pill, compact(this).sunken);
    paintTextIn(p, box.adjusted(8, 0, -8, 0), Qt::AlignCenter, text(), updatingStyle(this, compact_));
}

OrvikUpdatingScope::OrvikUpdatingScope(bool updating, QWidget* child, QWidget* parent)
    : OrvikScope("orvikUpdating", updating, child, parent) {}

bool OrvikUpdatingScope::of(const QWidget* widget) { return inheritedValue(widget, "orvikUpdating").toBool(); }

}  // namespace orvik_ui::skeleton
