#include "orvik_ui/controls/fit_figure.hpp"

#include "orvik_ui/foundation/short_numbers.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/kit/kit_tooltip.hpp"
#include "orvik_ui/motion/single_child_box.hpp"

#include <QTimer>

#include <cmath>

namespace orvik_ui::controls {

using foundation::orvikShortFigure;
using foundation::OrvikTextStyle;
using kit::KitText;
using kit::KitTooltip;
using motion::OrvikTransformEffect;

namespace {
constexpr double kFloor = 0.75;

OrvikFitChoice fitted(double width, double max, bool isShort) {
    if (width > max) {
        if (max / width >= kFloor) return {isShort, false, max / width, width};
        return {isShort, true, kFloor, max / kFloor};
    }
    return {isShort, false, 1, width};
}
}  // namespace

OrvikFitChoice orvikFitChoose(double fullWidth, std::optional<double> shortWidth, double maxWidth) {
    if (fullWidth > maxWidth && shortWidth && *shortWidth > 0) return fitted(*shortWidth, maxWidth, true);
    return fitted(fullWidth, maxWidth, false);
}

OrvikFitFigure::OrvikFitFigure(const QString& text, QWidget* full, QWidget* shortForm, Qt::Alignment alignment,
                               QWidget* parent)
    : QWidget(parent), text_(text), full_(full), short_(shortForm), alignment_(alignment) {
    full_->setParent(this);
    if (short_) short_->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize OrvikFitFigure::sizeHint() const { return full_->sizeHint(); }

QSize OrvikFitFigure::minimumSizeHint() const {
    if (!short_) return QSize(0, full_->sizeHint().height());
    return QSize(static_cast<int>(std::ceil(short_->minimumSizeHint().width() * kFloor)), full_->sizeHint().height());
}

void OrvikFitFigure::resizeEvent(QResizeEvent*) { relayout(); }

void OrvikFitFigure::relayout() {
    const double fullWidth = full_->sizeHint().width();
    std::optional<double> shortWidth;
    if (short_) shortWidth = short_->sizeHint().width();
    choice_ = orvikFitChoose(fullWidth, shortWidth, width());
    QWidget* shown = choice_.showShort ? short_ : full_;
    QWidget* hidden = choice_.showShort ? full_ : short_;
    if (hidden) hidden->hide();
    const int h = shown->sizeHint().height();
    const double shownWidth = choice_.width * choice_.scale;
    double x = 0;
    if (alignment_ & Qt::AlignRight)
        x = width() - shownWidth;
    else if (alignment_ & Qt::AlignHCenter)
        x = (width() - shownWidth) / 2;
    const double y = (height() - h * choice_.scale) / 2;
    // The child keeps its laid-out width and is drawn scaled about its top-left corner;
    // the box clips whatever spills over.
    shown->setGeometry(QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                             static_cast<int>(std::ceil(choice_.width)), h));
    if (choice_.scale != 1) {
        auto* effect = qobject_cast<OrvikTransformEffect*>(shown->graphicsEffect());
        if (!effect) {
            effect = new OrvikTransformEffect(shown);
            shown->setGraphicsEffect(effect);
        }
        effect->setTransform(QTransform::fromScale(choice_.scale, choice_.scale));
    } else if (auto* effect = qobject_cast<OrvikTransformEffect*>(shown->graphicsEffect())) {
        effect->setTransform(QTransform());
    }
    shown->show();
    const bool s = choice_.shortened();
    if (s != shortened_) {
        // The tooltip and the reader label follow one turn of the event loop later.
        QTimer::singleShot(0, this, [this, s] {
            if (choice_.shortened() == s) setShortened(s);
        });
    }
}

void OrvikFitFigure::setShortened(bool s) {
    shortened_ = s;
    if (s) {
        setAccessibleName(text_);
        if (!tooltip_) tooltip_ = KitTooltip::attach(this, text_);
    } else {
        setAccessibleName(QString());
        setAccessibleDescription(QString());
        delete tooltip_;
        tooltip_ = nullptr;
    }
}

namespace {

KitText* fitLine(const QString& text, const OrvikFitText::StyleFn& style, Qt::Alignment alignment) {
    auto* t = new KitText(text, style);
    t->setAlignment(alignment | Qt::AlignVCenter);
    return t;
}

QWidget* shortLine(const QString& text, const OrvikFitText::StyleFn& style, Qt::Alignment alignment) {
    const auto s = orvikShortFigure(text, 3);
    if (!s || *s == text) return nullptr;
    return fitLine(*s, style, alignment);
}

}  // namespace

OrvikFitText::OrvikFitText(const QString& text, StyleFn style, Qt::Alignment alignment, QWidget* parent)
    : OrvikFitFigure(text, fitLine(text, style, alignment), shortLine(text, style, alignment), alignment, parent) {}

OrvikFitText::OrvikFitText(const QString& text, const OrvikTextStyle& style, Qt::Alignment alignment, QWidget* parent)
    : OrvikFitText(text, StyleFn([style](const QWidget*) { return style; }), alignment, parent) {}

}  // namespace orvik_ui::controls
