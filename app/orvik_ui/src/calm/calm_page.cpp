#include "orvik_ui/calm/calm_background.hpp"
#include "calm/calm_heading.hpp"
#include "orvik_ui/calm/calm_page.hpp"
#include "calm/step_dots.hpp"

#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace orvik_ui::calm {

using foundation::compact;
using foundation::isCompact;
using foundation::lerpColor;
using foundation::OrvikCompactTokens;
using foundation::OrvikThemeHost;
using foundation::orvikType;
using foundation::watchOrvikTheme;
using kit::KitText;
using motion::cubicBezierEase;
using motion::easeInCubic;
using motion::easeOutCubic;
using motion::OrvikAnimationController;
using motion::OrvikMotion;

namespace {

double easeInOut(double t) { return cubicBezierEase(0.42, 0, 0.58, 1, t); }
double calmPageLerp(double a, double b, double t) { return a + (b - a) * t; }

void clearLayout(QWidget* w) { delete w->layout(); }

}  // namespace

// ---- Tones -------------------------------------------------------------------------

const OrvikCalmToneValues& valuesOf(OrvikCalmTone tone) {
    static const std::array<OrvikCalmToneValues, 8> values = {{
        {QColor::fromRgba(0xFFF5F3EC), QColor::fromRgba(0xFF101820), QPointF(0, -0.9)},
        {QColor::fromRgba(0xFFEFF3EE), QColor::fromRgba(0xFF0F1C1D), QPointF(-0.8, -0.9)},
        {QColor::fromRgba(0xFFEDF1F5), QColor::fromRgba(0xFF111A26), QPointF(0.8, -0.9)},
        {QColor::fromRgba(0xFFF3F0EA), QColor::fromRgba(0xFF15191F), QPointF(-0.8, 0.9)},
        {QColor::fromRgba(0xFFEEF2F1), QColor::fromRgba(0xFF0F1A1C), QPointF(0.8, 0.9)},
        {QColor::fromRgba(0xFFE7F3EC), QColor::fromRgba(0xFF0D1F18), QPointF(0, 0)},
        {QColor::fromRgba(0xFFECEFF3), QColor::fromRgba(0xFF121821), QPointF(0, -0.9)},
        {QColor::fromRgba(0xFFF6EFE6), QColor::fromRgba(0xFF1C1712), QPointF(0, -0.9)},
    }};
    return values[static_cast<std::size_t>(tone)];
}

QString toString(OrvikCalmTone tone) {
    static const char* names[] = {"sand", "sage", "mist", "stone", "celadon", "mint", "slate", "warm"};
    return QStringLiteral("OrvikCalmTone.") + QLatin1String(names[static_cast<int>(tone)]);
}

// ---- Background --------------------------------------------------------------------

OrvikCalmBackground::OrvikCalmBackground(OrvikCalmTone tone, QWidget* parent) : QWidget(parent), tone_(tone) {
    setObjectName(QStringLiteral("calm.background"));
    setProperty("orvikAccessibilityHidden", true);
    run_ = new OrvikAnimationController(700, this, 1);
    connect(run_, &OrvikAnimationController::ticked, this, [this] { update(); });
    const bool dark = OrvikThemeHost::of(this).theme().isDark();
    const QColor c = colourOf(this, tone_);
    to_ = from_ = Wash{c, highlightOf(c, dark), valuesOf(tone_).centre};
    connect(&OrvikThemeHost::of(this), &OrvikThemeHost::changed, this, &OrvikCalmBackground::themeChanged);
}

QColor OrvikCalmBackground::colourOf(const QWidget* context, OrvikCalmTone tone) {
    const OrvikCalmToneValues& v = valuesOf(tone);
    return OrvikThemeHost::of(context).theme().isDark() ? v.dark : v.light;
}

QColor OrvikCalmBackground::highlightOf(const QColor& base, bool dark) {
    return lerpColor(base, QColor(Qt::white), dark ? 0.035 : 0.45);
}

double OrvikCalmBackground::transition() const { return run_->value(); }

OrvikCalmBackground::Wash OrvikCalmBackground::current() const {
    const double t = easeInOut(run_->value());
    return Wash{lerpColor(from_.base, to_.base, t), lerpColor(from_.highlight, to_.highlight, t),
                from_.centre + (to_.centre - from_.centre) * t};
}

void OrvikCalmBackground::setTone(OrvikCalmTone tone) {
    tone_ = tone;
    themeChanged();
}

void OrvikCalmBackground::themeChanged() {
    const bool dark = OrvikThemeHost::of(this).theme().isDark();
    const QColor c = colourOf(this, tone_);
    Wash next{c, highlightOf(c, dark), valuesOf(tone_).centre};
    if (next.base == to_.base && next.highlight == to_.highlight && next.centre == to_.centre) return;
    from_ = current();
    to_ = next;
    const int ms = static_cast<int>(OrvikMotion::of(this, std::chrono::milliseconds(700)).count());
    if (ms == 0) {
        run_->setValue(1);
        update();
    } else {
        run_->setDuration(ms);
        run_->forward(0);
    }
}

void OrvikCalmBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Wash w = current();
    const QPointF centre((w.centre.x() + 1) / 2 * width(), (w.centre.y() + 1) / 2 * height());
    QRadialGradient g(centre, 1.1 * std::min(width(), height()));
    g.setColorAt(0, w.highlight);
    g.setColorAt(1, w.base);
    g.setSpread(QGradient::PadSpread);
    p.fillRect(rect(), g);
}

// ---- Heading -----------------------------------------------------------------------

OrvikCalmHeading::OrvikCalmHeading(std::optional<QString> title, std::optional<QString> subtitle, QWidget* leading,
                                   QWidget* parent)
    : QWidget(parent), title_(std::move(title)), subtitle_(std::move(subtitle)), leading_(leading) {
    if (leading_) leading_->setParent(this);
    column_ = nullptr;
    relayout();
    watchOrvikTheme(this);
}

void OrvikCalmHeading::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isCompact(this) != builtCompact_) relayout();
}

void OrvikCalmHeading::relayout() {
    builtCompact_ = isCompact(this);
    const bool c = builtCompact_;
    for (KitText* t : findChildren<KitText*>(Qt::FindDirectChildrenOnly)) t->deleteLater();
    clearLayout(this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    if (leading_) {
        column_->addWidget(leading_, 0, Qt::AlignHCenter);
        column_->addSpacing(c ? 18 : 22);
    }
    if (title_) {
        auto* title = new KitText(
            *title_,
            [](const QWidget* w) {
                const bool cw = isCompact(w);
                return orvikType(w)
                    .px(cw ? 30 : 40)
                    .withWeight(600)
                    .withLetterSpacing(cw ? -0.4 : -0.6)
                    .withHeight(1.12)
                    .withColor(compact(w).ink);
            },
            this);
        title->setObjectName(QStringLiteral("calm.title"));
        title->setWrap(true);
        title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        column_->addWidget(title);
    }
    if (subtitle_) {
        column_->addSpacing(c ? 8 : 10);
        auto* sub = new KitText(
            *subtitle_,
            [](const QWidget* w) {
                return orvikType(w).px(isCompact(w) ? 15.5 : 17).withHeight(1.4).withColor(compact(w).inkSoft);
            },
            this);
        sub->setObjectName(QStringLiteral("calm.subtitle"));
        sub->setWrap(true);
        sub->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        column_->addWidget(sub);
    }
}

// ---- Step dots ---------------------------------------------------------------------

OrvikStepDots::OrvikStepDots(int count, int index, QWidget* parent)
    : QWidget(parent), count_(std::max(0, count)), index_(index), previous_(index) {
    setObjectName(QStringLiteral("calm.stepDots"));
    setAccessibleName(QString::number(index + 1) + QStringLiteral(" / ") + QString::number(count_));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    run_ = new OrvikAnimationController(300, this, 1);
    connect(run_, &OrvikAnimationController::ticked, this, [this] {
        placeBars();
        update();
    });
    for (int i = 0; i < count_; ++i) {
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("calm.stepDot.") + QString::number(i));
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->setProperty("orvikAccessibilityHidden", true);
        bars_.push_back(bar);
    }
    placeBars();
    watchOrvikTheme(this);
}

void OrvikStepDots::setIndex(int index) {
    if (index == index_) return;
    previous_ = index_;
    index_ = index;
    setAccessibleName(QString::number(index + 1) + QStringLiteral(" / ") + QString::number(count_));
    const int ms = static_cast<int>(OrvikMotion::of(this, std::chrono::milliseconds(300)).count());
    if (ms == 0) {
        run_->setValue(1);
    } else {
        run_->setDuration(ms);
        run_->forward(0);
    }
    placeBars();
    updateGeometry();
    update();
}

double OrvikStepDots::barWidth(int i) const {
    const double t = easeOutCubic(run_->value());
    return calmPageLerp(i == previous_ ? 32 : 8, i == index_ ? 32 : 8, t);
}

QColor OrvikStepDots::barColor(int i) const {
    const OrvikCompactTokens& k = compact(this);
    const double t = easeOutCubic(run_->value());
    return lerpColor(i == previous_ ? k.accent : k.inkFaint, i == index_ ? k.accent : k.inkFaint, t);
}

QSize OrvikStepDots::sizeHint() const {
    double w = 0;
    for (int i = 0; i < count_; ++i) w += barWidth(i);
    w += 10.0 * std::max(0, count_ - 1);
    return QSize(static_cast<int>(std::ceil(w)), 8);
}

void OrvikStepDots::placeBars() {
    double x = 0;
    for (int i = 0; i < count_; ++i) {
        const double w = barWidth(i);
        bars_[static_cast<std::size_t>(i)]->setGeometry(static_cast<int>(std::lround(x)), 0,
                                                        static_cast<int>(std::lround(w)), 8);
        x += w + 10;
    }
}

void OrvikStepDots::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    double x = 0;
    for (int i = 0; i < count_; ++i) {
        const double w = barWidth(i);
        QPainterPath bar;
        bar.addRoundedRect(QRectF(x, 0, w, 8), 4, 4);
        p.fillPath(bar, barColor(i));
        x += w + 10;
    }
}

// ---- Page --------------------------------------------------------------------------

bool orvikCalmActionsPinned(bool compact, double width, double height, double textScale) {
    const bool roomy = !compact && width >= 1024 && height >= 700 * textScale;
    return !roomy;
}

// The scroll area; its content lays the column out at the readable width, a little above
// the middle when shorter than the viewport.
class OrvikCalmPage::ScrollHost : public QScrollArea {
  public:
    explicit ScrollHost(OrvikCalmPage* page) : QScrollArea(page), page_(page) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(false);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        auto* content = new QWidget;
        setWidget(content);
        content->setAutoFillBackground(false);  // setWidget turns it on
    }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        page_->placeContent();
    }

  private:
    OrvikCalmPage* page_;
};

OrvikCalmPage::OrvikCalmPage(OrvikCalmPageOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    fade_ = new OrvikAnimationController(200, this, 1);
    if (options_.background) {
        backgroundView_ = options_.background;
        backgroundView_->setParent(this);
    } else {
        backgroundView_ = new OrvikCalmBackground(options_.tone, this);
    }
    scroll_ = new ScrollHost(this);
    column_ = new QWidget(scroll_->widget());
    column_->installEventFilter(this);
    for (QWidget* w : {options_.brand, options_.topEnd, options_.belowTop, options_.footer})
        if (w) w->setParent(this);
    if (options_.progress) {
        dots_ = options_.progress;
        dots_->setParent(this);
    } else if (options_.stepCount && options_.stepIndex) {
        dots_ = new OrvikStepDots(*options_.stepCount, *options_.stepIndex, this);
    }
    connect(fade_, &OrvikAnimationController::ticked, this, [this](double t) {
        if (auto* e = qobject_cast<QGraphicsOpacityEffect*>(scroll_->graphicsEffect())) e->setOpacity(easeOutCubic(t));
        if (auto* overlay = qobject_cast<QLabel*>(fadeOverlay_)) {
            if (auto* e = qobject_cast<QGraphicsOpacityEffect*>(overlay->graphicsEffect()))
                e->setOpacity(1 - easeInCubic(t));
        }
        if (t >= 1) {
            scroll_->setGraphicsEffect(nullptr);
            delete fadeOverlay_;
            fadeOverlay_ = nullptr;
        }
    });
    makeHeading();
    setObjectName(QStringLiteral("calm.page"));
    watchOrvikTheme(this);
    connect(&OrvikThemeHost::of(this), &OrvikThemeHost::changed, this, [this] { arrange(); });
    arrange();
}

void OrvikCalmPage::makeHeading() {
    if (heading_) {
        // The leading view outlives the heading that shows it.
        if (options_.leading) options_.leading->setParent(this);
        delete heading_;
        heading_ = nullptr;
    }
    if (options_.title || options_.subtitle || options_.leading)
        heading_ = new OrvikCalmHeading(options_.title, options_.subtitle, options_.leading, column_);
}

double OrvikCalmPage::stepFade() const { return fade_->value(); }

void OrvikCalmPage::buildContent() {
    // Take the old column apart; its widgets stay ours.
    clearLayout(column_);
    auto* v = new QVBoxLayout(column_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    if (heading_) {
        v->addWidget(heading_);
        if (!options_.children.empty()) v->addSpacing(24);
    }
    for (QWidget* c : options_.children) {
        c->setParent(column_);
        v->addWidget(c);
    }
    const bool hasActions = options_.primary || !options_.below.empty();
    if (!pinned_ && hasActions) {
        v->addSpacing(24);
        v->addWidget(actions_);
    }
    scroll_->setObjectName(QStringLiteral("calm.step.") + options_.title.value_or(QString()));
    // Shown now rather than on the layout's queued show, so the column measures them.
    for (int i = 0; i < v->count(); ++i)
        if (QWidget* w = v->itemAt(i)->widget()) w->show();
}

bool OrvikCalmPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == column_ && event->type() == QEvent::LayoutRequest) placeContent();
    return QWidget::eventFilter(watched, event);
}

void OrvikCalmPage::arrange() {
    const bool c = isCompact(this);
    pinned_ = orvikCalmActionsPinned(c, width(), height(), OrvikThemeHost::of(this).textScale());
    const int a = c ? 20 : 32;

    // The action group, rebuilt for the placement.
    QWidget* oldActions = actions_;
    actions_ = nullptr;
    if (options_.primary || !options_.below.empty()) {
        actions_ = new QWidget(this);
        actions_->setObjectName(QStringLiteral("calm.actions"));
        actions_->show();
        auto* group = new QVBoxLayout(actions_);
        group->setContentsMargins(0, 0, 0, 0);
        group->setSpacing(0);
        if (options_.primary) group->addWidget(options_.primary);
        if (!options_.below.empty()) group->addSpacing(pinned_ ? 4 : 10);
        for (QWidget* b : options_.below) group->addWidget(b, 0, Qt::AlignHCenter);
        if (options_.primary) options_.primary->show();
        for (QWidget* b : options_.below) b->show();
    }
    delete oldActions;

    buildContent();

    clearLayout(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    if (options_.brand || options_.topEnd) {
        auto* corner = new QHBoxLayout;
        corner->setContentsMargins(a, c ? 10 : 22, a, 0);
        if (options_.brand)
            corner->addWidget(options_.brand, 1, Qt::AlignTop | Qt::AlignLeft);
        else
            corner->addStretch(1);
        if (pinned_ && options_.topEnd) corner->addWidget(options_.topEnd, 0, Qt::AlignTop);
        if (options_.brand || pinned_)
            page->addLayout(corner);
        else
            delete corner;
    }
    if (options_.belowTop) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(a - 8, 8, a, 0);
        row->addWidget(options_.belowTop, 0, Qt::AlignVCenter | Qt::AlignLeft);
        row->addStretch(1);
        page->addLayout(row);
    }
    page->addWidget(scroll_, 1);
    if (pinned_ && actions_) {
        auto* wrap = new QVBoxLayout;
        wrap->setContentsMargins(a, 8, a, 4);
        wrap->addWidget(actions_);
        page->addLayout(wrap);
    }
    if (dots_) {
        auto* wrap = new QVBoxLayout;
        wrap->setContentsMargins(0, c ? 10 : 8, 0, c ? 14 : 8);
        wrap->addWidget(dots_, 0, Qt::AlignHCenter);
        page->addLayout(wrap);
    }
    if (options_.footer) {
        auto* wrap = new QVBoxLayout;
        wrap->setContentsMargins(a, 0, a, 8);
        wrap->addWidget(options_.footer, 0, Qt::AlignHCenter);
        page->addLayout(wrap);
    } else {
        page->addSpacing(12);
    }
    arranged_ = true;
    placeLayers();
    placeContent();
}

void OrvikCalmPage::placeContent() {
    if (!column_ || !column_->layout()) return;
    const bool c = isCompact(this);
    const int a = c ? 20 : 32;
    const double v = c ? 16 : 8;
    const int viewportW = scroll_->viewport()->width();
    const int viewportH = scroll_->viewport()->height();
    const double w = std::clamp<double>(viewportW - 2.0 * a, 0, options_.contentWidth);
    QLayout* l = column_->layout();
    const int wi = static_cast<int>(std::floor(w));
    const double innerH = l->hasHeightForWidth() ? l->totalHeightForWidth(wi) : l->totalSizeHint().height();
    const double avail = std::max(0.0, viewportH - 2 * v);
    const double body = std::max(innerH, avail);
    scroll_->widget()->resize(viewportW, static_cast<int>(std::ceil(body + 2 * v)));
    const double y = v + (body - innerH) * (1 - 0.12) / 2;
    column_->setGeometry(static_cast<int>(std::lround((viewportW - w) / 2)), static_cast<int>(std::lround(y)), wi,
                         static_cast<int>(std::ceil(innerH)));
}

void OrvikCalmPage::placeLayers() {
    backgroundView_->setGeometry(rect());
    backgroundView_->lower();
    if (options_.topEnd && !pinned_) {
        const int a = isCompact(this) ? 20 : 32;
        const QSize s = options_.topEnd->sizeHint();
        options_.topEnd->setGeometry(width() - a - s.width(), 22, s.width(), s.height());
        options_.topEnd->raise();
        options_.topEnd->show();
    }
    if (fadeOverlay_) {
        fadeOverlay_->setGeometry(scroll_->geometry());
        fadeOverlay_->raise();
    }
}

void OrvikCalmPage::resizeEvent(QResizeEvent*) {
    const bool c = isCompact(this);
    const bool pinned = orvikCalmActionsPinned(c, width(), height(), OrvikThemeHost::of(this).textScale());
    if (pinned != pinned_ || !arranged_) arrange();
    placeLayers();
    placeContent();
}

void OrvikCalmPage::setStep(std::optional<QString> title, std::optional<QString> subtitle,
                            std::vector<QWidget*> children) {
    const bool titleChanged = title.value_or(QString()) != options_.title.value_or(QString());
    const int ms = static_cast<int>(OrvikMotion::of(this, std::chrono::milliseconds(200)).count());
    if (titleChanged && ms > 0 && scroll_->isVisible()) {
        delete fadeOverlay_;
        auto* overlay = new QLabel(this);
        overlay->setPixmap(scroll_->grab());
        overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* outFade = new QGraphicsOpacityEffect(overlay);
        outFade->setOpacity(1);
        overlay->setGraphicsEffect(outFade);
        fadeOverlay_ = overlay;
        overlay->show();
        auto* inFade = new QGraphicsOpacityEffect(scroll_);
        inFade->setOpacity(0);
        scroll_->setGraphicsEffect(inFade);
        fade_->setDuration(ms);
        fade_->forward(0);
    }
    for (QWidget* old : options_.children)
        if (std::find(children.begin(), children.end(), old) == children.end()) old->deleteLater();
    options_.title = std::move(title);
    options_.subtitle = std::move(subtitle);
    options_.children = std::move(children);
    makeHeading();
    buildContent();
    placeLayers();
    placeContent();
}

void OrvikCalmPage::paintEvent(QPaintEvent*) {
    if (options_.background) return;
    QPainter p(this);
    p.fillRect(rect(), OrvikCalmBackground::colourOf(this, options_.tone));
}

}  // namespace orvik_ui::calm
