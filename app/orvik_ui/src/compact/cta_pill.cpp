#include "orvik_ui/compact/cta_pill.hpp"

#include "compact/line_text.hpp"
#include "orvik_ui/calm/calm_glyph.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_spinner.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/done_tick.hpp"
#include "orvik_ui/motion/pressable.hpp"
#include "orvik_ui/motion/ticker_text.hpp"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>

#include <cmath>

namespace orvik_ui::compact {

using foundation::compact;
using foundation::OrvikCompactTokens;
using foundation::OrvikThemeHost;
using foundation::orvikType;
using foundation::OrvikTypographyTheme;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using motion::easeOutCubic;
using motion::OrvikAnimationController;
using motion::OrvikDoneTick;
using motion::OrvikMotion;
using motion::OrvikPressable;
using motion::OrvikPressShape;
using motion::OrvikTickerText;

QString toString(CtaTone tone) {
    static const char* names[] = {"primary", "accent", "secondary", "outlined", "waiting", "destructive"};
    return QStringLiteral("CtaTone.") + QLatin1String(names[static_cast<int>(tone)]);
}

CtaColors ctaColors(CtaTone tone, const OrvikCompactTokens& t, bool darkTheme) {
    const QColor white(Qt::white);
    switch (tone) {
        case CtaTone::primary:
            return {t.fill(), t.onFill(), t.onFill(), t.fill(), std::nullopt};
        case CtaTone::accent:
            return {t.accent, white, white, t.accentInk, std::nullopt};
        case CtaTone::secondary:
            return {t.surface, t.ink, t.sunken, t.ink, std::nullopt};
        case CtaTone::outlined:
            return {Qt::transparent, t.ink, t.sunken, t.ink, t.fill()};
        case CtaTone::waiting:
            if (darkTheme) return {t.inkSoft, t.canvas, t.canvas, t.inkSoft, std::nullopt};
            return {t.inkFaint, white, white, t.ink, std::nullopt};
        case CtaTone::destructive:
            return {t.bad, white, white, t.bad, std::nullopt};
    }
    return {};
}

// ---- knob glyph

namespace {

// A 16 by 16 indeterminate ring in the glyph colour, stroke 2.
class GlyphSpinner : public QWidget {
  public:
    explicit GlyphSpinner(QColor color) : color_(color) {
        setFixedSize(16, 16);
        setAccessibleName(QStringLiteral("Loading"));
    }

  protected:
    void showEvent(QShowEvent*) override {
        if (!timer_) timer_ = startTimer(16);
    }
    void hideEvent(QHideEvent*) override {
        if (timer_) killTimer(timer_);
        timer_ = 0;
    }
    void timerEvent(QTimerEvent* e) override {
        if (e->timerId() != timer_ || OrvikMotion::reduced(this)) return;
        angle_ = (angle_ + 6) % 360;
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(color_, 2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawArc(QRectF(1, 1, 14, 14), -angle_ * 16, 270 * 16);
    }

  private:
    QColor color_;
    int timer_ = 0;
    int angle_ = 0;
};

}  // namespace

OrvikKnobGlyph::OrvikKnobGlyph(char32_t icon, const QColor& color, double size, bool busy, bool done, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(color), size_(size), busy_(busy), done_(done) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    content_ = makeContent();
    l->addWidget(content_, 0, Qt::AlignCenter);
}

QWidget* OrvikKnobGlyph::makeContent() {
    QWidget* w;
    if (done_) {
        w = new OrvikDoneTick(size_, Qt::transparent, color_, 2.2);
        w->setObjectName(QStringLiteral("cta.done"));
    } else if (busy_) {
        w = new GlyphSpinner(color_);
        w->setObjectName(QStringLiteral("cta.busy"));
    } else {
        w = new calm::CalmGlyph(icon_, size_, [color = color_](const QWidget*) { return color; });
        w->setObjectName(QStringLiteral("cta.icon"));
    }
    return w;
}

void OrvikKnobGlyph::setState(bool busy, bool done) {
    const QString before = content_->objectName();
    busy_ = busy;
    done_ = done;
    QWidget* next = makeContent();
    if (next->objectName() == before) {
        delete next;
        return;
    }
    delete content_;
    content_ = next;
    layout()->addWidget(content_);
    layout()->setAlignment(content_, Qt::AlignCenter);
    const auto ms = OrvikMotion::of(this, std::chrono::milliseconds(120));
    if (ms.count() == 0) return;
    // The new content fades in; the old one is gone at once.
    auto* fade = new QGraphicsOpacityEffect(content_);
    fade->setOpacity(0);
    content_->setGraphicsEffect(fade);
    auto* run = new OrvikAnimationController(static_cast<int>(ms.count()), content_);
    connect(run, &OrvikAnimationController::ticked, content_, [fade, c = content_](double v) {
        fade->setOpacity(easeOutCubic(v));
        if (v >= 1) c->setGraphicsEffect(nullptr);
    });
    run->forward(0);
}

void OrvikKnobGlyph::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    delete content_;
    content_ = makeContent();
    layout()->addWidget(content_);
    layout()->setAlignment(content_, Qt::AlignCenter);
}

QSize OrvikKnobGlyph::sizeHint() const {
    const int side = static_cast<int>(std::ceil(std::max(size_, 16.0)));
    return QSize(side, side);
}

// ---- pill

class CtaPill::Face : public QWidget {
  public:
    explicit Face(CtaPill* owner) : owner_(owner) { watchOrvikTheme(this); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const CtaColors c = owner_->colors();
        const QRectF box(rect());
        QPainterPath pill;
        pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
        p.fillPath(pill, c.fill);
        if (c.border) {
            // Drawn inside the edge.
            const QRectF inner = box.adjusted(0.75, 0.75, -0.75, -0.75);
            QPainterPath ring;
            ring.addRoundedRect(inner, inner.height() / 2, inner.height() / 2);
            p.strokePath(ring, QPen(*c.border, 1.5));
        }
    }

  private:
    CtaPill* owner_;
};

class CtaPill::Knob : public QWidget {
  public:
    Knob(CtaPill* owner, double diameter) : owner_(owner), diameter_(diameter) {
        const int side = static_cast<int>(std::ceil(diameter));
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(owner_->colors().knob);
        p.drawEllipse(QRectF(0, 0, diameter_, diameter_));
    }

  private:
    CtaPill* owner_;
    double diameter_;
};

CtaPill::CtaPill(const QString& label, std::function<void()> onPressed, CtaPillOptions options, QWidget* parent)
    : QWidget(parent), onPressed_(std::move(onPressed)), options_(std::move(options)) {
    if (!options_.key.isEmpty()) setObjectName(options_.key);
    auto* face = new Face(this);
    auto* row = new QHBoxLayout(face);
    const QMarginsF& pad = options_.padding;
    row->setContentsMargins(static_cast<int>(pad.left()), static_cast<int>(pad.top()), static_cast<int>(pad.right()),
                            static_cast<int>(pad.bottom()));
    row->setSpacing(0);

    const std::optional<double> labelSize = options_.labelSize;
    label_ = new OrvikLineText(
        label,
        [this, labelSize](const QWidget* w) {
            const OrvikTypographyTheme& type = orvikType(w);
            return (labelSize ? type.px(*labelSize) : type.subhead())
                .withWeight(600)
                .withTabular()
                .withColor(colors().label);
        },
        labelSize ? OrvikLineText::Overflow::scaleDown : OrvikLineText::Overflow::ellipsis);
    label_->setObjectName(QStringLiteral("cta.label"));
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    const bool hasDetail = options_.detail.has_value();
    if (hasDetail && options_.detailAfterLabel) {
        detail_ = new OrvikTickerText(*options_.detail, [this](const QWidget* w) {
            return orvikType(w).px(13).withWeight(500).withTabular().withColor(withAlpha(colors().label, 0.7));
        });
        auto* slot = new QHBoxLayout;
        slot->setSpacing(8);
        if (options_.detailYields) {
            label_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            detail_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            slot->addWidget(label_);
            slot->addWidget(detail_, 1);
        } else {
            slot->addWidget(label_, 1);
            slot->addWidget(detail_);
        }
        row->addLayout(slot, 1);
        row->addSpacing(10);
    } else {
        row->addWidget(label_, 1);
        if (hasDetail) {
            detail_ = new OrvikTickerText(*options_.detail, [this](const QWidget* w) {
                return orvikType(w).small().withWeight(500).withTabular().withColor(withAlpha(colors().label, 0.65));
            });
            row->addSpacing(10);
            row->addWidget(detail_);
            row->addSpacing(10);
        }
    }
    if (detail_) detail_->setObjectName(QStringLiteral("cta.detail"));

    auto* knob = new Knob(this, knobDiameter());
    auto* knobLayout = new QHBoxLayout(knob);
    knobLayout->setContentsMargins(0, 0, 0, 0);
    glyph_ = new OrvikKnobGlyph(options_.icon, colors().glyph, options_.iconSize, options_.busy, false);
    knobLayout->addWidget(glyph_, 0, Qt::AlignCenter);
    row->addWidget(knob, 0, Qt::AlignVCenter);

    pressable_ = new OrvikPressable(face, {.onTap = isTappable() ? onPressed_ : std::function<void()>(),
                                           .pressedScale = 0.97,
                                           .borderRadius = options_.height / 2,
                                           .shape = OrvikPressShape::rectangle,
                                           .haptic = options_.haptic,
                                           .semanticLabel = label,
                                           .semanticButton = true});
    pressable_->setObjectName(QStringLiteral("cta.press"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pressable_);
    setFixedHeight(static_cast<int>(std::ceil(options_.height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
    setProperty("orvikEnabled", isTappable());
    fade_ = new QGraphicsOpacityEffect(this);
    fade_->setOpacity(opacity());
    setGraphicsEffect(opacity() < 1 ? fade_ : nullptr);
    if (opacity() >= 1) fade_ = nullptr;
    watchOrvikTheme(this);
    // The glyph holds a plain colour; a theme change hands it the new one.
    connect(&OrvikThemeHost::global(), &OrvikThemeHost::changed, glyph_, [this] { glyph_->setColor(colors().glyph); });
}

bool CtaPill::isTappable() const { return static_cast<bool>(onPressed_) && !options_.busy; }

double CtaPill::opacity() const {
    return (onPressed_ || options_.busy || options_.tone == CtaTone::waiting) ? 1.0 : 0.5;
}

double CtaPill::knobDiameter() const { return options_.knobSize.value_or(options_.height - 14); }

CtaColors CtaPill::colors() const {
    return ctaColors(options_.tone, compact(this), OrvikThemeHost::of(this).theme().isDark());
}

void CtaPill::setDetail(const QString& detail) {
    if (detail_) detail_->setText(detail);
}

QSize CtaPill::sizeHint() const { return QSize(320, static_cast<int>(std::ceil(options_.height))); }

}  // namespace orvik_ui::compact
