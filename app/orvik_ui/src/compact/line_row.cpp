#include "compact/line_row.hpp"
#include "orvik_ui/compact/money_headline.hpp"
#include "orvik_ui/compact/scale_down.hpp"

#include "compact/line_text.hpp"
#include "orvik_ui/controls/fit_figure.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/short_numbers.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"
#include "orvik_ui/motion/single_child_box.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace orvik_ui::compact {

using controls::OrvikFitFigure;
using foundation::compact;
using foundation::OrvikCompactTokens;
using foundation::orvikShortFigure;
using foundation::orvikType;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using motion::OrvikPressable;
using motion::OrvikTransformEffect;

// ---- line row

class LineRow::Body : public QWidget {
  public:
    explicit Body(bool card) : card_(card) { watchOrvikTheme(this); }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!card_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 18, 18);
        p.fillPath(shape, compact(this).surface);
    }

  private:
    bool card_;
};

LineRow::LineRow(LineRowOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("lineRow"));
    auto* body = new Body(options_.card);
    if (options_.card) body->setProperty("orvikOnSurface", true);  // neutral fills inside turn sunken
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(padding());
    row->setSpacing(0);
    if (options_.leading) {
        row->addWidget(options_.leading, 0, Qt::AlignVCenter);
        row->addSpacing(static_cast<int>(leadingGap()));
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    const double size = titleSize();
    title_ = new OrvikLineText(options_.title, [size](const QWidget* w) {
        return orvikType(w).px(size).withWeight(600).withColor(compact(w).ink).withHeight(1.25);
    });
    title_->setObjectName(QStringLiteral("lineRow.title"));
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(title_);
    if (hasSecondLine()) {
        column->addSpacing(1);
        auto* second = new QHBoxLayout;
        second->setSpacing(0);
        if (options_.subtitle) {
            subtitle_ = new OrvikLineText(*options_.subtitle, [](const QWidget* w) {
                return orvikType(w).px(11.5).withColor(compact(w).inkFaint);
            });
            subtitle_->setObjectName(QStringLiteral("lineRow.subtitle"));
            subtitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            second->addWidget(subtitle_, 1);
        }
        for (QWidget* tag : options_.tags) {
            second->addSpacing(6);
            second->addWidget(tag, 0, Qt::AlignVCenter);
        }
        if (!options_.subtitle) second->addStretch(1);
        column->addLayout(second);
    }
    row->addLayout(column, 1);
    if (options_.trailing) {
        row->addSpacing(static_cast<int>(trailingGap()));
        row->addWidget(options_.trailing, 0, Qt::AlignVCenter);
    }
    pressable_ = new OrvikPressable(body, {.onTap = options_.onTap,
                                           .onLongPress = options_.onLongPress,
                                           .pressedScale = 1,
                                           .pressColorFn = [body] { return withAlpha(compact(body).ink, 0.08); },
                                           .borderRadius = 18.0,
                                           .semanticButton = static_cast<bool>(options_.onTap)});
    pressable_->setObjectName(QStringLiteral("lineRow.press"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pressable_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QMargins LineRow::padding() const {
    if (options_.card) return QMargins(12, 10, 12, 10);
    const int v = options_.dense ? 5 : 8;
    return QMargins(0, v, 0, v);
}

// ---- line amount

QString toString(LineAmountTone tone) {
    static const char* names[] = {"neutral", "up", "down"};
    return QStringLiteral("LineAmountTone.") + QLatin1String(names[static_cast<int>(tone)]);
}

LineAmount::LineAmount(const QString& amount, std::optional<QString> note, LineAmountTone tone, QWidget* parent)
    : QWidget(parent), tone_(tone) {
    setObjectName(QStringLiteral("lineAmount"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    amount_ = new OrvikLineText(
        amount,
        [this](const QWidget* w) {
            return orvikType(w).px(14.5).withWeight(600).withTabular().withColor(amountColor());
        },
        OrvikLineText::Overflow::ellipsis, Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(amount_, 0, Qt::AlignRight);
    if (note) {
        auto* n = new OrvikLineText(
            *note, [](const QWidget* w) { return orvikType(w).px(11.5).withColor(compact(w).inkFaint); },
            OrvikLineText::Overflow::ellipsis, Qt::AlignRight | Qt::AlignVCenter);
        n->setObjectName(QStringLiteral("lineAmount.note"));
        column->addWidget(n, 0, Qt::AlignRight);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor LineAmount::amountColor() const {
    const OrvikCompactTokens& t = compact(this);
    switch (tone_) {
        case LineAmountTone::up:
            return t.good;
        case LineAmountTone::down:
            return t.bad;
        case LineAmountTone::neutral:
            break;
    }
    return t.ink;
}

// ---- scale down

OrvikScaleDown::OrvikScaleDown(QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child), effect_(new OrvikTransformEffect(child)) {
    child_->setParent(this);
    child_->setGraphicsEffect(effect_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize OrvikScaleDown::sizeHint() const { return child_->sizeHint(); }
QSize OrvikScaleDown::minimumSizeHint() const { return QSize(0, child_->sizeHint().height()); }

void OrvikScaleDown::resizeEvent(QResizeEvent*) {
    const QSize natural = child_->sizeHint();
    scale_ = natural.width() > width() && natural.width() > 0 ? double(width()) / natural.width() : 1;
    // Never scaled up; aligned centre-start.
    child_->setGeometry(0, (height() - natural.height()) / 2, natural.width(), natural.height());
    QTransform t;
    if (scale_ < 1) {
        t.translate(0, natural.height() / 2.0);
        t.scale(scale_, scale_);
        t.translate(0, -natural.height() / 2.0);
    }
    effect_->setTransform(t);
}

// ---- money headline

namespace {

OrvikLineText* numberView(const QString& text, double figureSize) {
    auto* v = new OrvikLineText(text, [figureSize](const QWidget* w) {
        return orvikType(w)
            .fitted(figureSize)
            .withWeight(600)
            .withColor(compact(w).ink)
            .withLetterSpacing(-0.6)
            .withHeight(1.15)
            .withTabular();
    });
    v->setObjectName(QStringLiteral("moneyHeadline.figure"));
    return v;
}

}  // namespace

MoneyHeadline::MoneyHeadline(MoneyHeadlineOptions options, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("moneyHeadline"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(options.padding);
    column->setSpacing(0);
    if (!options.caption.isEmpty()) {
        caption_ = new OrvikLineText(
            options.caption, [](const QWidget* w) { return orvikType(w).px(11.5).withColor(compact(w).inkSoft); });
        caption_->setObjectName(QStringLiteral("moneyHeadline.caption"));
        column->addWidget(caption_);
        column->addSpacing(1);
    }
    if (!options.trailing) {
        const auto shortText = orvikShortFigure(options.amount, 3);
        fit_ = new OrvikFitFigure(options.amount, numberView(options.amount, options.figureSize),
                                  shortText ? numberView(*shortText, options.figureSize) : nullptr,
                                  Qt::AlignLeft | Qt::AlignVCenter);
        column->addWidget(fit_);
    } else {
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        row->addWidget(numberView(options.amount, options.figureSize), 0, Qt::AlignVCenter);
        row->addWidget(options.trailing, 0, Qt::AlignVCenter);
        line->setFixedSize(line->sizeHint());
        scaled_ = new OrvikScaleDown(line);
        scaled_->setFixedHeight(line->sizeHint().height());
        column->addWidget(scaled_);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

}  // namespace orvik_ui::compact
