#include "backoffice/progress_bar.hpp"
#include "backoffice/setup_strip.hpp"

#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::backoffice {

using foundation::compact;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikOnSurface;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using kit::KitText;

namespace {}  // namespace

// ---- Progress bar ------------------------------------------------------------------

OrvikProgressBar::OrvikProgressBar(double value, double height, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), value_(value), color_(std::move(color)) {
    setFixedHeight(static_cast<int>(std::ceil(height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setProperty("orvikAccessibilityHidden", true);
    watchOrvikTheme(this);
}

double OrvikProgressBar::shownValue() const { return std::isnan(value_) ? 0 : std::clamp(value_, 0.0, 1.0); }
QColor OrvikProgressBar::fillColor() const { return color_.value_or(compact(this).good); }

void OrvikProgressBar::setValue(double value) {
    value_ = value;
    update();
}

void OrvikProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    QPainterPath track;
    track.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setClipPath(track);
    p.fillPath(track, compact(this).sunken);
    const double w = shownValue() * r.width();
    if (w > 0) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(0, 0, w, r.height()), r.height() / 2, r.height() / 2);
        p.fillPath(bar, fillColor());
    }
}

// ---- Done step ---------------------------------------------------------------------

OrvikDoneStep::OrvikDoneStep(const QString& label, QWidget* parent) : QWidget(parent), label_(label) {
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setObjectName(QStringLiteral("setup.done"));
    watchOrvikTheme(this);
}

static OrvikTextStyle doneStyle(const QWidget* w) { return orvikType(w).px(12.5).withColor(compact(w).inkSoft); }

QSize OrvikDoneStep::sizeHint() const {
    return QSize(static_cast<int>(std::ceil(20 + 6 + measureText(label_, doneStyle(this)))), 20);
}

void OrvikDoneStep::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    const QRectF disc(0, (height() - 20) / 2.0, 20, 20);
    QPainterPath path;
    path.addEllipse(disc);
    p.fillPath(path, t.goodTint);
    paintIcon(p, disc, icons::check, 12, t.accentInk);
    p.setClipRect(rect());
    paintTextIn(p, QRectF(26, 0, width() - 26, height()), Qt::AlignLeft | Qt::AlignVCenter, label_, doneStyle(this),
                false);
}

// ---- To-do pill --------------------------------------------------------------------

OrvikTodoPill::OrvikTodoPill(OrvikTodoPillOptions options, QWidget* parent)
    : OrvikTapSurface(options.onTap, parent), options_(std::move(options)) {
    setAccessibleName(options_.label);
    setProperty("orvikSemanticButton", true);
    setFixedHeight(static_cast<int>(std::ceil(options_.height)));
    setSizePolicy(options_.expand ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    watchOrvikTheme(this);
}

QColor OrvikTodoPill::fillColor() const { return options_.primary ? compact(this).fill() : compact(this).sunken; }
QColor OrvikTodoPill::labelColor() const { return options_.primary ? compact(this).onFill() : compact(this).ink; }
QColor OrvikTodoPill::buttonColor() const { return options_.primary ? compact(this).onFill() : compact(this).surface; }
QColor OrvikTodoPill::arrowColor() const { return options_.primary ? compact(this).fill() : compact(this).ink; }

static OrvikTextStyle pillLabel(const QWidget* w, const QColor& c) {
    return orvikType(w).px(13.5).withWeight(600).withColor(c);
}
static OrvikTextStyle pillDetail(const QWidget* w, const QColor& c) {
    return orvikType(w).px(11.5).withWeight(500).withColor(c);
}

QSize OrvikTodoPill::sizeHint() const {
    double w = 16 + measureText(options_.label, pillLabel(this, Qt::black)) + 14 + 36 + 6;
    if (options_.detail) w += 10 + measureText(*options_.detail, pillDetail(this, Qt::black));
    return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(options_.height)));
}

void OrvikTodoPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(capsule, fillColor());
    if (hovered() || hasFocus()) p.fillPath(capsule, withAlpha(labelColor(), 0.06));
    const OrvikTextStyle ls = pillLabel(this, labelColor());
    const QColor detailColor = options_.primary ? withAlpha(compact(this).onFill(), 0.65) : compact(this).inkFaint;
    const OrvikTextStyle ds = pillDetail(this, detailColor);
    const QRectF button(r.right() - 6 - 36, (r.height() - 36) / 2, 36, 36);
    double x = 16;
    const double labelW = std::min(measureText(options_.label, ls), button.left() - 14 - x);
    paintTextIn(p, QRectF(x, 0, labelW, r.height()), Qt::AlignLeft | Qt::AlignVCenter, options_.label, ls);
    x += labelW;
    if (options_.detail) {
        x += 10;
        paintTextIn(p, QRectF(x, 0, std::max(0.0, button.left() - 14 - x), r.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, *options_.detail, ds);
    }
    QPainterPath round;
    round.addEllipse(button);
    p.fillPath(round, buttonColor());
    paintIcon(p, button, icons::arrowRight, 16, arrowColor());
}

// ---- Strip -------------------------------------------------------------------------

namespace {

// Lays its steps out at their natural widths from the left and cuts off what does not fit.
class StepsArea : public QWidget {
  public:
    StepsArea(const QStringList& labels, QWidget* parent) : QWidget(parent) {
        for (const QString& l : labels) steps_.push_back(new OrvikDoneStep(l, this));
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(20);
    }
    QSize sizeHint() const override { return QSize(0, 20); }

  protected:
    void resizeEvent(QResizeEvent*) override {
        int x = 0;
        for (OrvikDoneStep* s : steps_) {
            s->setGeometry(x, 0, s->sizeHint().width(), 20);
            x += s->sizeHint().width() + 12;
        }
    }

  private:
    std::vector<OrvikDoneStep*> steps_;
};

class StripBox : public QWidget {
  public:
    StripBox() { watchOrvikTheme(this); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 24, 24);
        p.fillPath(box, compact(this).surface);
    }
};

}  // namespace

OrvikSetupStrip::OrvikSetupStrip(OrvikSetupStripOptions options, QWidget* parent) : QWidget(parent) {
    auto* box = new StripBox;
    box->setObjectName(QStringLiteral("setup.strip"));
    box->setFixedHeight(72);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(20, 12, 12, 12);
    row->setSpacing(0);

    auto* left = new QWidget(box);
    left->setFixedWidth(212);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    auto* title = new KitText(
        options.title, [](const QWidget* w) { return orvikType(w).px(14.5).withWeight(600).withColor(compact(w).ink); },
        left);
    title->setObjectName(QStringLiteral("setup.title"));
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* count = new KitText(
        options.countText,
        [](const QWidget* w) { return orvikType(w).px(11.5).withWeight(500).withColor(compact(w).inkSoft); }, left);
    count->setObjectName(QStringLiteral("setup.count"));
    count->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    head->addWidget(title, 1, Qt::AlignBottom);
    head->addWidget(count, 0, Qt::AlignBottom);
    column->addLayout(head);
    column->addSpacing(9);
    bar_ = new OrvikProgressBar(options.progress, 6, std::nullopt, left);
    column->addWidget(bar_);
    column->addStretch(1);
    row->addWidget(left);
    row->addSpacing(20);

    steps_ = new StepsArea(options.doneSteps, box);
    steps_->setObjectName(QStringLiteral("setup.steps"));
    row->addWidget(steps_, 1, Qt::AlignVCenter);
    for (QWidget* t : options.todo) {
        row->addSpacing(8);
        row->addWidget(t, 0, Qt::AlignVCenter);
    }

    auto* scope = new OrvikOnSurface(true, box, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scope);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

}  // namespace orvik_ui::backoffice
