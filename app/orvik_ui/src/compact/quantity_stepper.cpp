#include "compact/quantity_stepper.hpp"

#include "compact/line_text.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::compact {

using foundation::compact;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikOnSurface;
using foundation::orvikText;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::OrvikTypographyTheme;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using motion::easeOutCubic;
using motion::OrvikAnimationController;
using motion::OrvikHaptic;
using motion::OrvikMotion;
using motion::OrvikPressable;
using motion::OrvikPressShape;

namespace {
constexpr char32_t kPlus = 0xE13D;
constexpr char32_t kMinus = 0xE11C;
constexpr char32_t kRemove = 0xE18E;
}  // namespace

QString toString(OrvikStepperSize size) {
    static const char* names[] = {"pill", "compact", "inline", "row", "big"};
    return QStringLiteral("OrvikStepperSize.") + QLatin1String(names[static_cast<int>(size)]);
}

// ---- look

OrvikStepperLook OrvikStepperLook::of(const OrvikCompactTokens& t, const OrvikTypographyTheme& type, bool onSurface,
                                      const OrvikQuantityStepperOptions& o) {
    const QColor c = o.muted ? t.inkFaint : t.ink;
    auto fig = [&](double px) { return type.px(px).withWeight(600).withTabular(); };
    OrvikStepperLook l;
    switch (o.size) {
        case OrvikStepperSize::pill:
            l.height = o.height.value_or(36);
            l.padding = 2;
            l.boxFill = t.ink;
            l.buttonSize = 32;
            l.iconSize = 15;
            l.buttonInk = t.surface;
            l.cursor = t.surface;
            l.figureStyle = fig(13.5).withColor(t.surface);  // the pill's own half step up
            l.hintStyle = l.figureStyle.withColor(withAlpha(t.surface, 0.5));
            l.unitStyle = type.px(11).withColor(withAlpha(t.surface, 0.7));
            l.minFigureWidth = 26;
            l.unitGap = 4;
            l.captionSize = 10;
            break;
        case OrvikStepperSize::compact: {
            l.height = o.height.value_or(40);
            l.padding = 4;
            l.boxFill = o.highlighted ? t.surface : t.sunken;
            const bool small = l.height < 36;
            l.buttonSize = small ? 26 : 30;
            l.iconSize = 14;
            l.buttonInk = t.inkSoft;
            l.cursor = t.ink;
            l.figureStyle = fig(small ? 13.5 : 14.5).withColor(c);
            l.hintStyle = l.figureStyle.withColor(t.inkFaint).withWeight(400);
            l.unitStyle = type.px(12).withWeight(500).withColor(t.inkFaint);
            l.minFigureWidth = 24;
            l.unitGap = 4;
            l.captionSize = 9.5;
            break;
        }
        case OrvikStepperSize::inlineSize:
            l.height = o.height.value_or(30);
            l.padding = 0;
            l.buttonSize = 30;
            l.iconSize = 14;
            l.buttonFill = t.sunken;
            l.buttonInk = t.inkSoft;
            l.cursor = t.ink;
            l.figureStyle = fig(13.5).withColor(c);
            l.hintStyle = l.figureStyle.withColor(t.inkFaint);
            l.unitStyle = type.px(12).withColor(t.inkFaint);
            l.minFigureWidth = 26;
            l.unitGap = 4;
            l.captionSize = 9.5;
            l.sideGap = 6;
            break;
        case OrvikStepperSize::row:
            l.height = o.height.value_or(48);
            l.padding = 4;
            l.boxFill = o.highlighted ? t.surface : t.sunken;
            l.bordered = o.highlighted;
            l.buttonSize = l.height >= 64 ? 52 : l.height >= 56 ? 44 : l.height >= 48 ? 40 : 36;
            l.iconSize = 17;
            l.buttonFill = o.highlighted ? t.sunken : t.surface;
            l.buttonInk = t.ink;
            l.cursor = t.ink;
            l.figureStyle = fig(17).withColor(c).withLetterSpacing(-0.17);
            l.hintStyle = type.px(13).withWeight(500).withColor(t.inkFaint);
            l.unitStyle = type.px(12).withWeight(500).withColor(t.inkFaint);
            l.minFigureWidth = 24;
            l.unitGap = 6;
            l.captionSize = 9.5;
            l.lift = !o.caption;
            break;
        case OrvikStepperSize::big:
            l.height = 64;
            l.padding = 0;
            l.boxFill = onSurface ? t.sunken : t.surface;
            l.buttonSize = 64;
            l.iconSize = 22;
            l.buttonFill = l.boxFill;
            l.buttonInk = t.ink;
            l.cursor = t.ink;
            l.figureStyle = fig(30).withColor(c).withLetterSpacing(-0.6).withHeight(1.1);
            l.hintStyle = l.figureStyle.withColor(t.inkFaint);
            l.unitStyle = type.px(12.5).withWeight(500).withColor(t.inkFaint);
            l.minFigureWidth = 24;
            l.unitGap = 8;
            l.captionSize = 11.5;
            l.lift = !o.caption;
            break;
    }
    return l;
}

OrvikBigStepperLayout OrvikBigStepperLayout::of(std::optional<double> width, bool expand) {
    OrvikBigStepperLayout b;
    b.wide = !width || *width >= 342;
    b.buttonBox = b.wide ? 64 : 52;
    b.gap = b.wide ? 12 : 8;
    b.fill = expand && width.has_value();
    if (b.fill || b.wide) {
        b.figureWidth.reset();
        b.minFigureWidth = (b.wide && !b.fill) ? 190 : 0;
    } else {
        b.figureWidth = std::clamp(*width - 2 * b.buttonBox - 2 * b.gap, 64.0, 190.0);
    }
    return b;
}

// ---- rolling figure

OrvikRollingFigure::OrvikRollingFigure(const QString& text, StyleFn style, QWidget* parent)
    : QWidget(parent), text_(text), style_(std::move(style)), roll_(new OrvikAnimationController(120, this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setProperty("orvikAccessibilityHidden", true);
    connect(roll_, &OrvikAnimationController::ticked, this, [this] { update(); });
}

bool OrvikRollingFigure::isRolling() const { return previous_.has_value() && roll_->isAnimating(); }

void OrvikRollingFigure::setText(const QString& text) {
    if (text == text_) return;
    if (OrvikMotion::reduced(this)) {
        roll_->setValue(1);
        previous_.reset();
        text_ = text;
        update();
        return;
    }
    bool okOld = false, okNew = false;
    const double before = QString(text_).remove(QLatin1Char(',')).toDouble(&okOld);
    const double after = QString(text).remove(QLatin1Char(',')).toDouble(&okNew);
    rising_ = !okOld || !okNew || before <= after;
    previous_ = text_;
    text_ = text;
    roll_->forward(0);
    update();
}

QSize OrvikRollingFigure::sizeHint() const {
    const OrvikTextStyle s = style_(this).withTabular();
    return QSize(static_cast<int>(std::ceil(measureText(text_, s))), static_cast<int>(std::ceil(s.lineHeight())));
}

void OrvikRollingFigure::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(rect());
    const OrvikTextStyle s = style_(this).withTabular();
    // Scaled down to fit the field's box.
    const double natural = measureText(text_, s);
    if (natural > width() && natural > 0) {
        const double k = width() / natural;
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(k, k);
        p.translate(-width() / 2.0, -height() / 2.0);
    }
    const double t = easeOutCubic(roll_->value());
    const QRectF box(QRectF(rect()).adjusted(-natural, 0, natural, 0));
    if (!previous_ || !roll_->isAnimating() || t >= 1) {
        paintTextIn(p, box, Qt::AlignCenter, text_, s, false);
        return;
    }
    const double d = s.sizeOr(14) * 0.9;
    const double sign = rising_ ? 1 : -1;
    p.save();
    p.setOpacity(std::max(0.0, 1 - 1.6 * t));
    paintTextIn(p, box.translated(0, -sign * d * t), Qt::AlignCenter, *previous_, s, false);
    p.restore();
    p.setOpacity(std::min(1.0, 1.4 * t));
    paintTextIn(p, box.translated(0, sign * d * (1 - t)), Qt::AlignCenter, text_, s, false);
}

// ---- the typing field

class OrvikQuantityStepper::Field : public QLineEdit {
  public:
    Field(OrvikQuantityStepper* owner) : owner_(owner) {
        setFrame(false);
        setAlignment(Qt::AlignCenter);
        setContextMenuPolicy(Qt::NoContextMenu);
        setAttribute(Qt::WA_MacShowFocusRect, false);
        setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            clearFocus();  // Done: leaving the field settles the value
            return;
        }
        const OrvikEditingValue before{
            text(), hasSelectedText() ? selectionStart() : cursorPosition(),
            hasSelectedText() ? selectionStart() + static_cast<int>(selectedText().size()) : cursorPosition()};
        QLineEdit::keyPressEvent(e);
        if (text() == before.text) return;
        const OrvikEditingValue after{text(), cursorPosition(), cursorPosition()};
        const auto& o = owner_->options_;
        const OrvikAmountFormatter formatter(o.decimals, o.min < 0);
        const OrvikEditingValue shaped = formatter.formatEditUpdate(before, after);
        if (shaped != after) {
            setText(shaped.text);
            setCursorPosition(shaped.selectionEnd);
        }
        if (shaped.text != before.text) owner_->userEdited(shaped.text);
    }
    // A press anywhere outside the focused field takes the focus away.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && hasFocus()) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w != this && !isAncestorOf(w) && w->window() == window()) clearFocus();
        }
        return QLineEdit::eventFilter(watched, event);
    }
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        qApp->installEventFilter(this);
        owner_->model_->setFocused(true);
        QPointer<Field> self(this);
        // Select everything after this frame, if still focused.
        QTimer::singleShot(0, this, [self] {
            if (self && self->hasFocus()) self->selectAll();
        });
        owner_->sync();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        qApp->removeEventFilter(this);
        owner_->model_->setFocused(false);
        owner_->sync();
    }

  private:
    OrvikQuantityStepper* owner_;
};

// The figure: field with the rolling text over it, unit, caption; in the big size its own box.
class OrvikQuantityStepper::FigureBox : public QWidget {
  public:
    explicit FigureBox(OrvikQuantityStepper* owner) : owner_(owner) { watchOrvikTheme(this); }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (owner_->model_->editable()) owner_->field_->setFocus(Qt::MouseFocusReason);
        e->accept();
    }
    void paintEvent(QPaintEvent*) override {
        if (owner_->options_.size != OrvikStepperSize::big) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const OrvikCompactTokens& t = compact(this);
        const bool hi = owner_->options_.highlighted;
        QPainterPath shape;
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        shape.addRoundedRect(box, 18, 18);
        p.fillPath(shape, hi ? t.surface : owner_->look().boxFill.value_or(t.surface));
        if (hi) p.strokePath(shape, QPen(t.ink, 2));
    }

  private:
    OrvikQuantityStepper* owner_;
};

namespace {

class ButtonFace : public QWidget {
  public:
    ButtonFace(char32_t glyph, bool active, double diameter, double glyphSize, std::optional<QColor> disc, QColor ink)
        : glyph_(glyph), active_(active), diameter_(diameter), glyphSize_(glyphSize), disc_(disc), ink_(ink) {
        const int side = static_cast<int>(std::ceil(diameter));
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QColor glyphColor() const { return active_ ? ink_ : withAlpha(ink_, 0.35); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(0, 0, diameter_, diameter_);
        if (disc_) {
            p.setPen(Qt::NoPen);
            p.setBrush(*disc_);
            p.drawEllipse(box);
        }
        paintIcon(p, box, glyph_, glyphSize_, glyphColor());
    }

  private:
    char32_t glyph_;
    bool active_;
    double diameter_, glyphSize_;
    std::optional<QColor> disc_;
    QColor ink_;
};

}  // namespace

// The field with the resting figure over it, as wide as its text.
class OrvikQuantityStepper::FigureStack : public QWidget {
  public:
    explicit FigureStack(std::function<int()> width) : width_(std::move(width)) {}
    QSize sizeHint() const override {
        const QWidget* f = findChild<QLineEdit*>();
        return QSize(width_(), f ? f->sizeHint().height() : 20);
    }

  private:
    std::function<int()> width_;
};

// ---- stepper

OrvikQuantityStepper::OrvikQuantityStepper(OrvikQuantityStepperOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("quantityStepper"));
    OrvikQuantityModel::Options m{.onChanged = options_.onChanged,
                                  .onCleared = options_.onCleared,
                                  .min = options_.min,
                                  .max = options_.max,
                                  .decimals = options_.decimals,
                                  .onIncrement = options_.onIncrement,
                                  .onDecrement = options_.onDecrement,
                                  .onRemove = options_.onRemove,
                                  .enabled = options_.enabled,
                                  .hasController = false};
    model_ = std::make_unique<OrvikQuantityModel>(options_.value, std::move(m));

    row_ = new QHBoxLayout(this);
    row_->setSpacing(0);
    // The big size picks its button boxes from the width it gets, so its layout must not
    // hold the width at the wide form's minimum.
    if (options_.size == OrvikStepperSize::big) row_->setSizeConstraint(QLayout::SetNoConstraint);
    box_ = new FigureBox(this);
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    const bool expandsFigure = (options_.expand || options_.size == OrvikStepperSize::row) && !options_.minWidth;
    const bool hasUnitText = options_.unit && !options_.unit->isEmpty();
    const bool intrinsic = !expandsFigure || hasUnitText;
    // The figure's own width: its text (or hint), never under the look's least width.
    auto* stack = new FigureStack([this] {
        const OrvikStepperLook l = look();
        QString text = displayText();
        if (text.isEmpty()) text = options_.hint.value_or(QStringLiteral("0"));
        return static_cast<int>(std::ceil(std::max(l.minFigureWidth, measureText(text, l.figureStyle) + 4)));
    });
    stack->setObjectName(QStringLiteral("quantityStepper.stack"));
    field_ = new Field(this);
    field_->setParent(stack);
    field_->setObjectName(options_.fieldKey.isEmpty() ? QStringLiteral("quantityStepper.field") : options_.fieldKey);
    figure_ = new OrvikRollingFigure(
        QString(), [this](const QWidget*) { return look().figureStyle; }, stack);
    figure_->setObjectName(QStringLiteral("quantityStepper.figure"));
    auto* stackLayout = new QVBoxLayout(stack);  // the field fills the stack; the figure lies over it
    stackLayout->setContentsMargins(0, 0, 0, 0);
    stackLayout->addWidget(field_);
    stack->installEventFilter(this);
    field_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stack->setSizePolicy(intrinsic ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Preferred);
    stack_ = stack;
    if (intrinsic) line->addStretch(1);
    line->addWidget(stack, intrinsic ? 0 : 1);
    if (options_.unit && !options_.unit->isEmpty()) {
        line->addSpacing(static_cast<int>(look().unitGap));
        auto* unit = new OrvikLineText(*options_.unit, [this](const QWidget*) { return look().unitStyle; });
        unit->setObjectName(QStringLiteral("quantityStepper.unit"));
        line->addWidget(unit, 0, Qt::AlignVCenter);
    }
    if (intrinsic) line->addStretch(1);
    column->addStretch(1);
    column->addLayout(line);
    if (options_.caption) {
        auto* caption = new OrvikLineText(
            *options_.caption,
            [this](const QWidget* w) { return orvikType(w).px(look().captionSize).withColor(compact(w).inkSoft); },
            OrvikLineText::Overflow::ellipsis, Qt::AlignCenter);
        caption->setObjectName(QStringLiteral("quantityStepper.caption"));
        column->addWidget(caption);
    }
    column->addStretch(1);
    const OrvikStepperLook l = look();
    if (l.lift) column->setContentsMargins(0, 0, 0, static_cast<int>(std::round(2 * l.figureStyle.sizeOr(17) / 10)));
    field_->setFont(l.figureStyle.font());
    stack->setMinimumWidth(static_cast<int>(std::ceil(l.minFigureWidth)));
    const bool expands = (options_.expand || options_.size == OrvikStepperSize::row) && !options_.minWidth;
    const bool hasUnit = options_.unit && !options_.unit->isEmpty();
    box_->setSizePolicy(expands && !hasUnit ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Preferred);
    setSizePolicy(expands || options_.minWidth || (options_.size == OrvikStepperSize::big && options_.expand)
                      ? QSizePolicy::Expanding
                      : QSizePolicy::Fixed,
                  QSizePolicy::Fixed);
    if (options_.minWidth) setMinimumWidth(static_cast<int>(std::ceil(*options_.minWidth)));
    field_->setText(model_->text());
    watchOrvikTheme(this);
    rebuild();
    sync();
}

OrvikQuantityStepper::~OrvikQuantityStepper() = default;

OrvikStepperLook OrvikQuantityStepper::look() const {
    return OrvikStepperLook::of(compact(this), orvikType(this), OrvikOnSurface::of(this), options_);
}

std::optional<double> OrvikQuantityStepper::quantity() const { return model_->quantity(); }

bool OrvikQuantityStepper::showsAddOnly() const {
    return options_.size == OrvikStepperSize::pill && model_->quantity().value_or(0) <= 0;
}

bool OrvikQuantityStepper::resting() const { return !field_->hasFocus() && !field_->text().isEmpty(); }

QString OrvikQuantityStepper::displayText() const {
    const auto shown = parse(field_->text(), options_.decimals);
    const auto q = shown ? shown : model_->quantity();
    if (!q) return field_->text();
    return options_.format ? options_.format(*q) : grouped(*q, options_.decimals);
}

OrvikPressable* OrvikQuantityStepper::lessButton() const { return qobject_cast<OrvikPressable*>(less_); }
OrvikPressable* OrvikQuantityStepper::moreButton() const { return qobject_cast<OrvikPressable*>(more_); }
OrvikPressable* OrvikQuantityStepper::addButton() const { return qobject_cast<OrvikPressable*>(add_); }

double OrvikQuantityStepper::buttonDiameter() const {
    if (options_.size == OrvikStepperSize::big) return std::min(64.0, big_.buttonBox);
    return look().buttonSize;
}

QWidget* OrvikQuantityStepper::makeButton(char32_t glyph, std::function<void()> action, const QString& label,
                                          const QString& key, double diameter, double glyphSize,
                                          std::optional<QColor> disc, QColor ink) {
    auto* face = new ButtonFace(glyph, static_cast<bool>(action), diameter, glyphSize, disc, ink);
    std::function<void()> tap;
    if (action) {
        QPointer<OrvikQuantityStepper> self(this);
        tap = [self, action] {
            action();
            if (self) self->sync();
        };
    }
    auto* press = new OrvikPressable(face, {.onTap = tap,
                                            .pressedScale = 0.92,
                                            .pressColor = withAlpha(face->glyphColor(), 0.14),
                                            .shape = OrvikPressShape::circle,
                                            .haptic = OrvikHaptic::tick,
                                            .semanticLabel = label,
                                            .semanticButton = true});
    press->setObjectName(key);
    press->setProperty("orvikEnabled", static_cast<bool>(action));
    press->setFixedSize(face->size());
    return press;
}

void OrvikQuantityStepper::rebuild() {
    // Old buttons may be running their own tap handler: hide now, delete later.
    for (QWidget** b : {&less_, &more_, &add_}) {
        if (!*b) continue;
        row_->removeWidget(*b);
        (*b)->hide();
        (*b)->deleteLater();
        *b = nullptr;
    }
    while (row_->count() > 0) delete row_->takeAt(0);  // spacers; the figure box is re-added below
    const OrvikStepperLook l = look();
    const OrvikCompactTokens& t = compact(this);
    if (showsAddOnly()) {
        box_->hide();
        row_->setContentsMargins(0, 0, 0, 0);
        add_ = makeButton(kPlus, model_->increment(), orvik_ui::foundation::l10n(this).kitAdd(),
                          options_.addKey.isEmpty() ? QStringLiteral("quantityStepper.add") : options_.addKey, 36, 16,
                          t.surface, t.ink);
        row_->addWidget(add_);
        setFixedHeight(36);
        updateGeometry();
        update();
        return;
    }
    box_->show();
    const bool big = options_.size == OrvikStepperSize::big;
    const bool remove = model_->atRemove();
    const QString lessLabel = options_.lessLabel.value_or(remove ? orvik_ui::foundation::l10n(this).kitRemove()
                                                                 : orvik_ui::foundation::l10n(this).kitLess());
    const QString moreLabel = options_.moreLabel.value_or(orvik_ui::foundation::l10n(this).kitMore());
    const double diameter = buttonDiameter();
    const double glyph = big ? l.iconSize * diameter / 64 : l.iconSize;
    less_ = makeButton(remove ? kRemove : kMinus, model_->decrement(), lessLabel,
                       options_.lessKey.isEmpty() ? QStringLiteral("quantityStepper.less") : options_.lessKey, diameter,
                       glyph, l.buttonFill, l.buttonInk);
    more_ = makeButton(kPlus, model_->increment(), moreLabel,
                       options_.moreKey.isEmpty() ? QStringLiteral("quantityStepper.more") : options_.moreKey, diameter,
                       glyph, l.buttonFill, l.buttonInk);
    const bool expands = (options_.expand || options_.size == OrvikStepperSize::row) && !options_.minWidth;
    if (big) {
        row_->setContentsMargins(0, 0, 0, 0);
        row_->addWidget(less_, 0, Qt::AlignVCenter);
        row_->addSpacing(static_cast<int>(big_.gap));
        row_->addWidget(box_, big_.figureWidth ? 0 : 1);
        row_->addSpacing(static_cast<int>(big_.gap));
        row_->addWidget(more_, 0, Qt::AlignVCenter);
        box_->setContentsMargins(16, 0, 16, 0);
        box_->setFixedHeight(static_cast<int>(big_.buttonBox));
        if (big_.figureWidth)
            box_->setFixedWidth(static_cast<int>(*big_.figureWidth));
        else {
            box_->setMinimumWidth(static_cast<int>(big_.minFigureWidth));
            box_->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        setFixedHeight(static_cast<int>(big_.buttonBox));
    } else {
        const int pad = static_cast<int>(l.padding);
        row_->setContentsMargins(pad, 0, pad, 0);
        row_->addWidget(less_, 0, Qt::AlignVCenter);
        if (!expands) row_->addStretch(1);
        if (l.sideGap > 0) row_->addSpacing(static_cast<int>(l.sideGap));
        row_->addWidget(box_, expands ? 1 : 0);
        if (l.sideGap > 0) row_->addSpacing(static_cast<int>(l.sideGap));
        if (!expands) row_->addStretch(1);
        row_->addWidget(more_, 0, Qt::AlignVCenter);
        setFixedHeight(static_cast<int>(l.height));
    }
    updateGeometry();
    update();
}

void OrvikQuantityStepper::sync() {
    if (syncing_) return;
    syncing_ = true;
    if (field_->text() != model_->text()) {
        field_->setText(model_->text());
        field_->deselect();
    }
    const OrvikStepperLook l = look();
    const bool editable = model_->editable();
    field_->setReadOnly(!editable);
    field_->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    QPalette pal = field_->palette();
    pal.setColor(QPalette::Text, resting() ? QColor(Qt::transparent) : *l.figureStyle.color);
    pal.setColor(QPalette::PlaceholderText, l.hintStyle.color.value_or(compact(this).inkFaint));
    field_->setPalette(pal);
    field_->setPlaceholderText(options_.hint.value_or(QStringLiteral("0")));
    figure_->setVisible(resting());
    if (resting()) figure_->setText(displayText());
    stack_->updateGeometry();
    const bool wasAddOnly = add_ != nullptr;
    rebuild();
    if (wasAddOnly != showsAddOnly()) updateGeometry();
    syncing_ = false;
}

void OrvikQuantityStepper::userEdited(const QString& text) {
    model_->typed(text);
    sync();
}

void OrvikQuantityStepper::setValue(std::optional<double> value) {
    model_->setValue(value);
    if (field_->text() != model_->text()) {
        field_->setText(model_->text());
        field_->setCursorPosition(static_cast<int>(field_->text().size()));
    }
    sync();
}

bool OrvikQuantityStepper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        auto* stack = static_cast<QWidget*>(watched);
        figure_->setGeometry(stack->rect());
        figure_->raise();
    }
    return QWidget::eventFilter(watched, event);
}

void OrvikQuantityStepper::placeBig() {
    const OrvikBigStepperLayout next = OrvikBigStepperLayout::of(static_cast<double>(width()), options_.expand);
    const bool changed = next.buttonBox != big_.buttonBox || next.figureWidth != big_.figureWidth ||
                         next.minFigureWidth != big_.minFigureWidth;
    big_ = next;
    if (changed) rebuild();
}

void OrvikQuantityStepper::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (options_.size == OrvikStepperSize::big && !showsAddOnly()) placeBig();
}

QSize OrvikQuantityStepper::sizeHint() const {
    if (options_.size == OrvikStepperSize::big && !showsAddOnly()) {
        const OrvikBigStepperLayout wide = OrvikBigStepperLayout::of(std::nullopt, false);
        return QSize(static_cast<int>(2 * wide.buttonBox + 2 * wide.gap + 190), static_cast<int>(wide.buttonBox));
    }
    return QWidget::sizeHint();
}

QSize OrvikQuantityStepper::minimumSizeHint() const {
    if (options_.size == OrvikStepperSize::big && !showsAddOnly()) {
        // The narrow form: 52 boxes, gaps of 8 and the least figure box.
        return QSize(2 * 52 + 2 * 8 + 64, static_cast<int>(big_.buttonBox));
    }
    return QWidget::minimumSizeHint();
}

void OrvikQuantityStepper::paintEvent(QPaintEvent*) {
    if (showsAddOnly() || options_.size == OrvikStepperSize::big) return;
    const OrvikStepperLook l = look();
    if (!l.boxFill) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(shape, *l.boxFill);
    if (l.bordered) p.strokePath(shape, QPen(compact(this).ink, 2));
}

}  // namespace orvik_ui::compact
