#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/foundation/scroll_background.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <cmath>
#include <limits>

namespace orvik_ui::compact {

using foundation::baselineOffset;
using foundation::clearScrollBackground;
using foundation::compact;
using foundation::elideText;
using foundation::inheritedValue;
using foundation::kOrvikScopeChanged;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikOnSurface;
using foundation::OrvikScope;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::OrvikTypographyTheme;
using foundation::paintIcon;
using foundation::paintTextAtBaseline;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using motion::OrvikHaptic;
using motion::OrvikPressable;
using motion::OrvikPressShape;

namespace {
constexpr double kBadgeHeight = 19;
}

// Paints every part of the chip in one pass; only `leading` is a real child.
class CompactChip::Face : public QWidget {
  public:
    explicit Face(CompactChip* owner) : owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        if (owner_->options_.leading) owner_->options_.leading->setParent(this);
        watchOrvikTheme(this);
    }

    struct Styles {
        OrvikTextStyle label, count, value, suffix, badge;
    };

    Styles styles() const {
        const CompactChip& c = *owner_;
        const auto& o = c.options_;
        const OrvikTypographyTheme& type = orvikType(this);
        const OrvikCompactTokens& t = compact(this);
        const QColor fg = c.foregroundColor();
        Styles s;
        s.label = type.px(c.labelSize()).withWeight(o.strong || c.link_ || o.selected ? 600 : 500).withColor(fg);
        s.count =
            type.px(11.5).withWeight(400).withTabular().withColor(o.selected ? withAlpha(t.onFill(), 0.6) : t.inkFaint);
        const QColor valueColour = o.selected ? t.onFill() : o.valueColor.value_or(t.ink);
        s.value =
            (o.figure ? type.px(14.5) : type.px(c.labelSize())).withWeight(600).withTabular().withColor(valueColour);
        s.suffix = type.px(11.5).withColor(t.inkFaint);
        s.badge =
            type.px(11).withWeight(600).withHeight(1.0).withTabular().withColor(o.selected ? t.fill() : t.onFill());
        return s;
    }

    double badgeWidth(const Styles& s) const {
        return std::max(kBadgeHeight, measureText(*owner_->options_.badge, s.badge) + 10);
    }

    // Widths of the parts after the label, and of everything before it.
    double beforeLabel() const {
        const auto& o = owner_->options_;
        const double gap = owner_->gap();
        double w = owner_->paddingLeft();
        if (o.leading) w += o.leading->sizeHint().width() + gap;
        if (owner_->iconShown()) w += owner_->iconSize() + gap;
        if (o.dot) w += 8 + gap;
        return w;
    }
    double afterLabel(const Styles& s) const {
        const auto& o = owner_->options_;
        const double gap = owner_->gap();
        double w = 0;
        if (o.count) w += gap + measureText(*o.count, s.count);
        if (o.value) w += (o.figure ? gap : 5) + measureText(*o.value, s.value);
        if (o.suffix) w += 4 + measureText(*o.suffix, s.suffix);
        if (o.badge) w += gap + badgeWidth(s);
        if (owner_->trailing()) w += 5 + owner_->trailingSize();
        return w + owner_->paddingRight();
    }
    double naturalWidth() const {
        const Styles s = styles();
        return beforeLabel() + measureText(owner_->label_, s.label) + afterLabel(s);
    }

  protected:
    void resizeEvent(QResizeEvent*) override { placeLeading(); }
    void showEvent(QShowEvent*) override { placeLeading(); }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const CompactChip& c = *owner_;
        const auto& o = c.options_;
        const OrvikCompactTokens& t = compact(this);
        const Styles s = styles();
        const QRectF box(rect());
        QPainterPath pill;
        pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
        p.fillPath(pill, c.fillColor());

        const double gap = c.gap();
        const double h = box.height();
        const QColor fg = c.foregroundColor();
        // The label is the loose part: it gives up width before anything else.
        const double labelRoom = std::max(0.0, box.width() - beforeLabel() - afterLabel(s));
        const QString label = elideText(c.label_, s.label, labelRoom);
        double x = c.paddingLeft();
        if (o.leading) x += o.leading->sizeHint().width() + gap;
        if (c.iconShown()) {
            paintIcon(p, QRectF(x, 0, c.iconSize(), h), *o.icon, c.iconSize(), fg);
            x += c.iconSize() + gap;
        }
        if (o.dot) {
            p.setPen(Qt::NoPen);
            p.setBrush(*o.dot);
            p.drawEllipse(QRectF(x, h / 2 - 4, 8, 8));
            x += 8 + gap;
        }
        auto line = [&](const QString& text, const OrvikTextStyle& st) {
            const double w = measureText(text, st);
            paintTextAtBaseline(p, text, st, QPointF(x, h / 2 - st.lineHeight() / 2 + baselineOffset(st)));
            x += w;
        };
        line(label, s.label);
        if (o.count) {
            x += gap;
            line(*o.count, s.count);
        }
        if (o.value) {
            x += o.figure ? gap : 5;
            line(*o.value, s.value);
        }
        if (o.suffix) {
            x += 4;
            line(*o.suffix, s.suffix);
        }
        if (o.badge) {
            x += gap;
            const double bw = badgeWidth(s);
            const QRectF b(x, h / 2 - kBadgeHeight / 2, bw, kBadgeHeight);
            QPainterPath bp;
            bp.addRoundedRect(b, kBadgeHeight / 2, kBadgeHeight / 2);
            p.fillPath(bp, o.selected ? t.onFill() : t.fill());
            paintTextIn(p, b, Qt::AlignCenter, *o.badge, s.badge, false);
            x += bw;
        }
        if (c.trailing()) {
            x += 5;
            paintIcon(p, QRectF(x, 0, c.trailingSize(), h), *c.trailing(), c.trailingSize(),
                      o.selected ? fg : t.inkFaint);
        }
    }

  private:
    void placeLeading() {
        QWidget* lead = owner_->options_.leading;
        if (!lead) return;
        const QSize sz = lead->sizeHint();
        lead->setGeometry(static_cast<int>(owner_->paddingLeft()), (height() - sz.height()) / 2, sz.width(),
                          sz.height());
    }
    CompactChip* owner_;
};

CompactChip::CompactChip(const QString& label, CompactChipOptions options, QWidget* parent)
    : CompactChip(label, std::move(options), false, std::nullopt, parent) {}

CompactChip* CompactChip::link(const QString& label, CompactChipLinkOptions o, QWidget* parent) {
    CompactChipOptions options{.height = o.height, .key = o.key, .onTap = std::move(o.onTap), .strong = true};
    return new CompactChip(label, std::move(options), true, o.inset, parent);
}

CompactChip::CompactChip(const QString& label, CompactChipOptions options, bool link, std::optional<bool> linkInset,
                         QWidget* parent)
    : QWidget(parent), label_(label), options_(std::move(options)), link_(link), linkInset_(linkInset) {
    if (link_) {
        options_.selected = false;
        options_.figure = false;
        options_.button = false;
        options_.strong = true;
        options_.trailingIcon = kLinkIcon;
    }
    if (!options_.key.isEmpty()) setObjectName(options_.key);
    face_ = new Face(this);
    const bool hasLabel = options_.semanticLabel.has_value();
    pressable_ =
        new OrvikPressable(face_, {.onTap = options_.onTap,
                                   .pressedScale = 0.96,
                                   .borderRadius = options_.height / 2,
                                   .shape = OrvikPressShape::rectangle,
                                   .haptic = OrvikHaptic::tick,
                                   .semanticLabel = hasLabel ? options_.semanticLabel : std::optional<QString>(label_),
                                   .semanticButton = static_cast<bool>(options_.onTap)});
    pressable_->setObjectName(QStringLiteral("chip.press"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pressable_);
    setAccessibleName(pressable_->accessibleName());
    setProperty("orvikSelected", options_.selected);
    setFixedHeight(static_cast<int>(std::ceil(options_.height)));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

bool CompactChip::event(QEvent* e) {
    // Scope facts (button look, surface) are read from the ancestors once placed.
    if (e->type() == QEvent::ParentChange || e->type() == kOrvikScopeChanged) updateGeometry();
    return QWidget::event(e);
}

bool CompactChip::buttonLook() const {
    if (options_.button) return *options_.button;
    return options_.strong && !link_ && options_.height >= 44 && CompactChipButtons::of(this);
}

QColor CompactChip::foregroundColor() const {
    const OrvikCompactTokens& t = compact(this);
    if (options_.selected) return t.onFill();
    if (options_.foreground) return *options_.foreground;
    return options_.figure ? t.inkSoft : t.ink;
}

QColor CompactChip::fillColor() const {
    const OrvikCompactTokens& t = compact(this);
    if (options_.selected) return t.fill();
    if (options_.fill) return *options_.fill;
    const bool inset = link_ ? linkInset_.value_or(OrvikOnSurface::of(this)) : options_.inset;
    return inset ? t.sunken : t.surface;
}

double CompactChip::labelSize() const {
    if (link_) return options_.height >= 28 ? 13 : 12;
    if (options_.figure) return 12.5;
    if (buttonLook()) return 13.5;
    if (options_.strong) return 12.5;
    return 13;
}

double CompactChip::gap() const {
    if (options_.figure) return 9;
    return buttonLook() ? 8 : 7;
}

double CompactChip::iconSize() const { return buttonLook() ? 16 : 15; }

double CompactChip::paddingLeft() const {
    if (options_.leading) return 6;
    double h;
    if (link_)
        h = 11;
    else if (options_.figure || buttonLook())
        h = 18;
    else if (options_.height >= 40)
        h = 15;
    else if (options_.height >= 36)
        h = 13;
    else
        h = 12;
    return h;
}

double CompactChip::paddingRight() const {
    if (link_) return 9;
    if (options_.trailingIcon) return 10;
    if (options_.figure || buttonLook()) return 18;
    if (options_.height >= 40) return 15;
    if (options_.height >= 36) return 13;
    return 12;
}

bool CompactChip::iconShown() const { return options_.icon.has_value(); }
std::optional<char32_t> CompactChip::trailing() const { return options_.trailingIcon; }
double CompactChip::trailingSize() const { return link_ ? 11 : 13; }

QSize CompactChip::sizeHint() const {
    return QSize(static_cast<int>(std::ceil(face_->naturalWidth())), static_cast<int>(std::ceil(options_.height)));
}

QSize CompactChip::minimumSizeHint() const {
    // Everything but the label must stay.
    const double natural = face_->naturalWidth();
    const double label = measureText(label_, face_->styles().label);
    return QSize(static_cast<int>(std::ceil(natural - label)), static_cast<int>(std::ceil(options_.height)));
}

// ---- buttons scope

CompactChipButtons::CompactChipButtons(QWidget* child, QWidget* parent)
    : OrvikScope("orvikChipButtons", true, child, parent) {}

bool CompactChipButtons::of(const QWidget* widget) { return inheritedValue(widget, "orvikChipButtons").toBool(); }

// ---- row

ChipRow::ChipRow(std::vector<QWidget*> children, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("chipRow"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    clearScrollBackground(this);
    row_ = new QWidget;
    row_->setObjectName(QStringLiteral("chipRow.row"));
    row_->setAutoFillBackground(false);
    auto* l = new QHBoxLayout(row_);
    l->setContentsMargins(18, 0, 18, 0);
    l->setSpacing(8);
    for (QWidget* c : children) l->addWidget(c, 0, Qt::AlignVCenter);
    l->addStretch(1);
    setWidget(row_);
    row_->setAutoFillBackground(false);  // setWidget turns it on
    int h = 0;
    for (QWidget* c : children) h = std::max(h, c->sizeHint().height());
    setFixedHeight(h);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double ChipRow::rowMinimumWidth(double available) {
    if (!std::isfinite(available)) return 0;
    return std::max(0.0, available - 36);
}

QSize ChipRow::sizeHint() const { return QSize(row_->sizeHint().width(), height()); }

void ChipRow::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    row_->setMinimumWidth(static_cast<int>(rowMinimumWidth(viewport()->width()) + 36));
}

}  // namespace orvik_ui::compact
