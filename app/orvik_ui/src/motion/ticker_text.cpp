#include "orvik_ui/motion/ticker_text.hpp"

#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>

namespace orvik_ui::motion {

using foundation::inheritedValue;
using foundation::measureText;
using foundation::OrvikScope;
using foundation::OrvikTextStyle;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;

std::optional<OrvikFigure> OrvikFigure::parse(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(\d[\d,]*(?:\.\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QString raw = m.captured(0);
    const bool grouped = raw.contains(QLatin1Char(','));
    raw.remove(QLatin1Char(','));
    bool ok = false;
    const double v = raw.toDouble(&ok);
    if (!ok) return std::nullopt;
    const qsizetype dot = raw.indexOf(QLatin1Char('.'));
    return OrvikFigure{text.left(m.capturedStart(0)), v, dot < 0 ? 0 : static_cast<int>(raw.size() - dot - 1), grouped,
                       text.mid(m.capturedEnd(0))};
}

bool OrvikFigure::sameShape(const OrvikFigure& o) const {
    return prefix == o.prefix && suffix == o.suffix && grouped == o.grouped && decimals == o.decimals;
}

QString OrvikFigure::format(double v) const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::abs(v));
    QString s = QString::fromLatin1(buf);
    QString integer = s.section(QLatin1Char('.'), 0, 0);
    const QString fraction = decimals > 0 ? s.section(QLatin1Char('.'), 1, 1) : QString();
    if (grouped) {
        QString g;
        for (qsizetype i = 0; i < integer.size(); ++i) {
            if (i > 0 && (integer.size() - i) % 3 == 0) g += QLatin1Char(',');
            g += integer[i];
        }
        integer = g;
    }
    return prefix + integer + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction) + suffix;
}

OrvikCountUpScope::OrvikCountUpScope(bool countUp, QWidget* child, QWidget* parent)
    : OrvikScope("orvikCountUp", countUp, child, parent) {}

bool OrvikCountUpScope::of(const QWidget* widget) { return inheritedValue(widget, "orvikCountUp").toBool(); }

OrvikTickerText::OrvikTickerText(const QString& text, StyleFn style, int durationMs, std::optional<bool> countUp,
                                 QWidget* parent)
    : QWidget(parent),
      text_(text),
      style_(std::move(style)),
      duration_(durationMs),
      countUp_(countUp),
      run_(new OrvikAnimationController(durationMs, this)) {
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(run_, &OrvikAnimationController::ticked, this, [this] { frame(); });
    watchOrvikTheme(this);
}

OrvikTextStyle OrvikTickerText::style() const { return style_(this).withTabular(); }

bool OrvikTickerText::isRunning() const { return to_.has_value(); }

QSize OrvikTickerText::sizeHint() const {
    const OrvikTextStyle s = style();
    return QSize(static_cast<int>(std::ceil(measureText(text_, s))), static_cast<int>(std::ceil(s.lineHeight())));
}

QSize OrvikTickerText::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void OrvikTickerText::showEvent(QShowEvent*) {
    if (appeared_) return;
    appeared_ = true;
    const bool countUp = countUp_.value_or(OrvikCountUpScope::of(this));
    const auto fig = OrvikFigure::parse(text_);
    if (countUp && fig && fig->value != 0 && !OrvikMotion::reduced(this)) {
        OrvikFigure zero = *fig;
        zero.value = 0;
        start(zero, *fig, 300);
    }
}

void OrvikTickerText::setText(const QString& text) {
    if (text == text_) return;
    const QString old = text_;
    text_ = text;
    setAccessibleName(text);
    const auto to = OrvikFigure::parse(text);
    std::optional<OrvikFigure> from;
    if (to_ && run_->isAnimating()) {
        from = *to_;
        from->value = valueAt(run_->value());
    } else {
        from = OrvikFigure::parse(old);
    }
    if (to && from && from->sameShape(*to) && from->value != to->value && !OrvikMotion::reduced(this)) {
        start(*from, *to, OrvikCountUpScope::of(this) ? 300 : duration_);
    } else {
        cut();
    }
    updateGeometry();
}

void OrvikTickerText::start(const OrvikFigure& from, const OrvikFigure& to, int ms) {
    from_.reset();
    to_.reset();
    run_->setValue(0);
    run_->setDuration(ms);
    from_ = from;
    to_ = to;
    shown_ = to.format(from.value);
    update();
    run_->forward();
}

void OrvikTickerText::cut() {
    run_->stop();
    from_.reset();
    to_.reset();
    shown_.reset();
    update();
}

double OrvikTickerText::valueAt(double t) const { return from_->value + (to_->value - from_->value) * easeOutCubic(t); }

void OrvikTickerText::frame() {
    if (!to_) return;
    std::optional<QString> next;
    if (run_->value() >= 1) {  // the last frame puts the text itself back
        from_.reset();
        to_.reset();
    } else {
        next = to_->format(valueAt(run_->value()));
    }
    if (next != shown_) {
        shown_ = next;
        update();
    }
}

void OrvikTickerText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintTextIn(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, shownText(), style());
}

}  // namespace orvik_ui::motion
