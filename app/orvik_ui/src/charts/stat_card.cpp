#include "orvik_ui/charts/stat_card.hpp"

#include "charts/sparkline.hpp"
#include "orvik_ui/controls/fit_figure.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/short_numbers.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/grow_in.hpp"
#include "orvik_ui/motion/ticker_text.hpp"
#include "orvik_ui/skeleton/skeleton.hpp"
#include "orvik_ui/skeleton/updating_tag.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace orvik_ui::charts {

using controls::OrvikFitFigure;
using foundation::compact;
using foundation::composite;
using foundation::isCompact;
using foundation::kOrvikScopeChanged;
using foundation::OrvikCompactTokens;
using foundation::orvikShortFigure;
using foundation::OrvikThemeHost;
using foundation::orvikType;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using kit::KitText;
using motion::OrvikCountUpScope;
using motion::OrvikGrowIn;
using motion::OrvikTickerText;
using skeleton::OrvikSkeleton;
using skeleton::OrvikUpdatingScope;
using skeleton::OrvikUpdatingTag;

OrvikStatCardMetrics orvikStatCardMetrics(bool narrow, std::optional<double> height, double scale) {
    if (narrow) return {92 * scale, 12, 10, 12, 8, 20};
    const double h = height.value_or(132);
    if (!height || *height >= 132) return {h * scale, 16, 14, 16, 12, 24};
    return {h * scale, 16, 12, 16, 10, 24};
}

OrvikStatCard::OrvikStatCard(OrvikStatSpec stat, int index, std::optional<double> height, bool large, QWidget* parent)
    : QWidget(parent), spec_(std::move(stat)), index_(index), height_(height), large_(large) {
    setObjectName(QStringLiteral("orvik.statCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    if (spec_.onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(spec_.label + QStringLiteral(", ") + spec_.value);
        setProperty("orvikSemanticButton", true);
    }
    watchOrvikTheme(this);
    rebuild();
}

double OrvikStatCard::scale() const {
    const OrvikThemeHost& host = OrvikThemeHost::of(this);
    return std::max(1.0, host.textScale() * orvikType(this).typography().interface.size / 13.0);
}

OrvikStatCardMetrics OrvikStatCard::metrics() const { return orvikStatCardMetrics(narrow_, height_, scale()); }

QSize OrvikStatCard::sizeHint() const { return QSize(220, static_cast<int>(std::ceil(metrics().height))); }

QColor OrvikStatCard::fillColor() const {
    const OrvikCompactTokens& t = compact(this);
    if (hovered_ && spec_.onTap && !OrvikSkeleton::showing(this))
        return composite(withAlpha(t.sunken, t.sunken.alphaF() * 0.6), t.surface);
    return t.surface;
}

std::optional<QString> OrvikStatCard::shortForm() const {
    const std::optional<QString> s = spec_.shortValue ? spec_.shortValue : orvikShortFigure(spec_.value);
    if (!s || *s == spec_.value) return std::nullopt;
    return s;
}

bool OrvikStatCard::needsRebuild() const {
    return isCompact(this) != narrow_ || OrvikUpdatingScope::of(this) != updating_;
}

bool OrvikStatCard::event(QEvent* e) {
    if (e->type() == kOrvikScopeChanged || e->type() == QEvent::ParentChange) {
        if (needsRebuild()) rebuild();
    }
    return QWidget::event(e);
}

void OrvikStatCard::rebuild() {
    narrow_ = isCompact(this);
    updating_ = OrvikUpdatingScope::of(this);
    built_ = true;
    delete body_;
    body_ = new QWidget(this);
    auto* col = new QVBoxLayout(body_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const bool narrow = narrow_;

    auto* head = new QWidget;
    head->setFixedHeight(narrow ? 20 : 22);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (spec_.leading) {
        row->addWidget(spec_.leading());
        row->addSpacing(7);
    }
    const bool strong = spec_.strongLabel;
    auto* label = new KitText(spec_.label, [narrow, strong](const QWidget* w) {
        const OrvikCompactTokens& t = compact(w);
        if (strong) return orvikType(w).px(narrow ? 12.5 : 13.5).withWeight(600).withColor(t.ink);
        return orvikType(w).px(narrow ? 12 : 12.5).withColor(t.inkSoft);
    });
    label->setObjectName(QStringLiteral("stat.label"));
    row->addWidget(label, 1);
    QWidget* trailing = nullptr;
    if (updating_)
        trailing = new OrvikUpdatingTag(narrow);
    else if (spec_.delta)
        trailing = new OrvikDeltaChip(*spec_.delta, narrow);
    else if (spec_.tag)
        trailing = spec_.tag();
    if (trailing) {
        row->addSpacing(6);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    col->addWidget(head);
    col->addSpacing(narrow ? 2 : 5);

    const double size = narrow ? 17 : large_ ? 24 : 21;
    const std::optional<QColor> colour = spec_.color;
    auto figureStyle = [size, colour](const QWidget* w) {
        return orvikType(w)
            .px(size)
            .withWeight(600)
            .withLetterSpacing(-0.02 * size)
            .withHeight(1.2)
            .withColor(colour.value_or(compact(w).ink))
            .withTabular();
    };
    auto* full = new OrvikTickerText(spec_.value, figureStyle, 200);
    OrvikTickerText* shortTicker = nullptr;
    if (const auto s = shortForm()) shortTicker = new OrvikTickerText(*s, figureStyle, 200);
    auto* figure = new OrvikFitFigure(spec_.value, full, shortTicker, Qt::AlignLeft);
    figure->setObjectName(QStringLiteral("stat.figure"));
    figure->setFixedHeight(static_cast<int>(std::ceil(full->sizeHint().height())));
    col->addWidget(figure);

    if (!narrow && !spec_.caption.isEmpty()) {
        auto* caption = new KitText(
            spec_.caption, [](const QWidget* w) { return orvikType(w).px(11.5).withColor(compact(w).inkFaint); });
        caption->setObjectName(QStringLiteral("stat.caption"));
        col->addWidget(caption);
    }
    col->addStretch(1);
    if (spec_.footer) {
        col->addWidget(spec_.footer(), 0, Qt::AlignBottom);
    } else if (spec_.trend) {
        const QColor c = spec_.color.value_or(compact(this).accent);
        auto* spark =
            new OrvikSparkline(std::make_shared<const std::vector<double>>(*spec_.trend), c, narrow ? 26 : 36);
        auto* grow = new OrvikGrowIn(spark, OrvikCountUpScope::of(this), OrvikGrowIn::staggered(index_));
        grow->setFixedHeight(narrow ? 26 : 36);
        col->addWidget(grow);
    }
    const OrvikStatCardMetrics m = metrics();
    setFixedHeight(static_cast<int>(std::ceil(m.height)));
    body_->setGeometry(QRectF(QPointF(m.left, m.top), QPointF(width() - m.right, height() - m.bottom)).toRect());
    body_->show();
}

void OrvikStatCard::showEvent(QShowEvent*) {
    if (window() != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    if (needsRebuild()) rebuild();
}

bool OrvikStatCard::eventFilter(QObject* watched, QEvent* event) {
    // The card follows the window across the phone threshold.
    if (watched == watchedWindow_ && event->type() == QEvent::Resize && needsRebuild()) rebuild();
    return QWidget::eventFilter(watched, event);
}

void OrvikStatCard::resizeEvent(QResizeEvent*) {
    const OrvikStatCardMetrics m = metrics();
    if (body_)
        body_->setGeometry(QRectF(QPointF(m.left, m.top), QPointF(width() - m.right, height() - m.bottom)).toRect());
}

void OrvikStatCard::enterEvent(QEnterEvent*) {
    if (!spec_.onTap) return;
    hovered_ = true;
    update();
}

void OrvikStatCard::leaveEvent(QEvent*) {
    if (!hovered_) return;
    hovered_ = false;
    update();
}

void OrvikStatCard::mouseReleaseEvent(QMouseEvent* e) {
    if (spec_.onTap && !OrvikSkeleton::showing(this) && rect().contains(e->position().toPoint())) spec_.onTap();
}

void OrvikStatCard::keyPressEvent(QKeyEvent* e) {
    if (spec_.onTap && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        spec_.onTap();
        return;
    }
    QWidget::keyPressEvent(e);
}

void OrvikStatCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = metrics().radius;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), r, r);
    p.fillPath(path, fillColor());
}

}  // namespace orvik_ui::charts
