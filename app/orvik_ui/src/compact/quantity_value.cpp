#include "compact/quantity_value.hpp"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>

namespace orvik_ui::compact {

namespace {

QString fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return QString::fromLatin1(buf);
}

QString removeCommasAndSpaces(const QString& text) {
    static const QRegularExpression re(QStringLiteral("[,\\s]"));
    QString t = text;
    t.remove(re);
    return t;
}

double roundHalfAway(double v) { return std::round(v); }

}  // namespace

std::optional<double> OrvikQuantityText::parse(const QString& text, int decimals) {
    const QString t = removeCommasAndSpaces(text);
    if (t.isEmpty()) return std::nullopt;
    const QRegularExpression pattern(decimals < 1 ? QStringLiteral("^-?\\d+$")
                                                  : QStringLiteral("^-?\\d*(\\.\\d{0,%1})?$").arg(decimals));
    if (!pattern.match(t).hasMatch()) return std::nullopt;
    QString digits = t;
    if (digits.startsWith(QLatin1Char('-'))) digits.remove(0, 1);
    if (digits.isEmpty() || digits == QLatin1String(".")) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return decimals < 1 ? std::trunc(v) : v;
}

QString OrvikQuantityText::plainText(double value, int decimals) {
    if (decimals > 0 && value != std::round(value)) {
        QString s = fixed(value, decimals);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
        return s;
    }
    const double r = roundHalfAway(value);
    return QString::number(static_cast<long long>(r));
}

QString OrvikQuantityText::grouped(double value, int decimals) {
    QString s = plainText(value, decimals);
    QString sign;
    if (s.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        s.remove(0, 1);
    }
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    QString integer = dot < 0 ? s : s.left(dot);
    const QString fraction = dot < 0 ? QString() : s.mid(dot);
    static const QRegularExpression groups(QStringLiteral("\\B(?=(\\d{3})+(?!\\d))"));
    integer.replace(groups, QStringLiteral(","));
    return sign + integer + fraction;
}

bool OrvikAmountFormatter::shaped(const QString& text) const {
    QString pattern = QStringLiteral("^");
    if (allowNegative_) pattern += QStringLiteral("-?");
    pattern += decimals_ < 1 ? QStringLiteral("\\d*$") : QStringLiteral("\\d*(\\.\\d{0,%1})?$").arg(decimals_);
    return QRegularExpression(pattern).match(text).hasMatch();
}

std::optional<QChar> OrvikAmountFormatter::typedKey(const OrvikEditingValue& o, const OrvikEditingValue& n) {
    const int start = std::min(o.selectionStart, o.selectionEnd), end = std::max(o.selectionStart, o.selectionEnd);
    if (start < 0 || end < 0 || end > o.text.size()) return std::nullopt;
    const QString rest = o.text.left(start) + o.text.mid(end);
    if (n.text.size() != rest.size() + 1) return std::nullopt;
    if (n.text.left(start) != o.text.left(start)) return std::nullopt;
    if (n.text.mid(start + 1) != o.text.mid(end)) return std::nullopt;
    return n.text[start];
}

OrvikEditingValue OrvikAmountFormatter::formatEditUpdate(const OrvikEditingValue& o, const OrvikEditingValue& n) const {
    const auto key = typedKey(o, n);
    if (key && (*key == QLatin1Char(',') || *key == QLatin1Char('.'))) {
        if (decimals_ <= 0) return o;
        const int start = std::min(o.selectionStart, o.selectionEnd), end = std::max(o.selectionStart, o.selectionEnd);
        const QString rest = o.text.left(start) + o.text.mid(end);
        if (rest.contains(QLatin1Char('.'))) return o;
        const QString withPoint = rest.left(start) + QLatin1Char('.') + rest.mid(start);
        if (!shaped(withPoint)) return o;
        return {withPoint, start + 1, start + 1};
    }
    static const QRegularExpression loneZero(QStringLiteral("^-?0$"));
    if (key && key->isDigit() && o.selectionStart == o.selectionEnd && o.selectionEnd == o.text.size() &&
        loneZero.match(o.text).hasMatch()) {
        const QString t = o.text.left(o.text.size() - 1) + *key;
        return {t, static_cast<int>(t.size()), static_cast<int>(t.size())};
    }
    const QString cleaned = removeCommasAndSpaces(n.text);
    if (!shaped(cleaned)) return o;
    const int removed = static_cast<int>(n.text.size() - cleaned.size());
    if (removed == 0) return n;
    const int caret = std::clamp(n.selectionEnd - removed, 0, static_cast<int>(cleaned.size()));
    return {cleaned, caret, caret};
}

// ---- model

OrvikQuantityModel::OrvikQuantityModel(std::optional<double> value, Options options)
    : options_(std::move(options)), quantity_(value), text_(value ? plain(*value) : QString()) {}

bool OrvikQuantityModel::editable() const { return options_.enabled && (options_.onChanged || options_.hasController); }

bool OrvikQuantityModel::inside(double v) const { return v >= options_.min && (!options_.max || v <= *options_.max); }

double OrvikQuantityModel::clamp(double v) const {
    if (v < options_.min) v = options_.min;
    if (options_.max && v > *options_.max) v = *options_.max;
    if (options_.decimals > 0) return fixed(v, options_.decimals).toDouble();
    return roundHalfAway(v);
}

bool OrvikQuantityModel::atRemove() const { return options_.onRemove && quantity_.value_or(0) <= 1; }

std::function<void()> OrvikQuantityModel::increment() {
    if (!options_.enabled) return {};
    if (options_.max && quantity_.value_or(0) >= *options_.max) return {};
    if (options_.onIncrement) return options_.onIncrement;
    if (editable()) return [this] { stepBy(1); };
    return {};
}

std::function<void()> OrvikQuantityModel::decrement() {
    if (!options_.enabled) return {};
    if (atRemove()) return options_.onRemove;
    if (quantity_ && *quantity_ <= options_.min) return {};
    if (options_.onDecrement) return options_.onDecrement;
    if (editable() && quantity_) return [this] { stepBy(-1); };
    return {};
}

void OrvikQuantityModel::stepBy(double d) {
    const double next = clamp(quantity_.value_or(0) + d);
    quantity_ = next;
    text_ = plain(next);
    if (options_.onChanged) options_.onChanged(next);
}

void OrvikQuantityModel::typed(const QString& text) {
    text_ = text;
    if (!text.trimmed().isEmpty()) {
        const auto v = OrvikQuantityText::parse(text, options_.decimals);
        if (v && inside(*v)) {
            quantity_ = v;
            if (options_.onChanged) options_.onChanged(*v);
        }
    } else if (options_.onCleared) {
        quantity_.reset();
        options_.onCleared();
    }
    onText();
}

void OrvikQuantityModel::setText(const QString& text) {
    text_ = text;
    onText();
}

void OrvikQuantityModel::onText() {
    const auto v = OrvikQuantityText::parse(text_, options_.decimals);
    if (v && inside(*v)) {
        quantity_ = v;
        return;
    }
    if (!text_.isEmpty()) return;
    if (!options_.onCleared && focused_) return;  // leaving the field restores it
    quantity_.reset();
}

void OrvikQuantityModel::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused) settle();
}

void OrvikQuantityModel::settle() {
    if (!editable()) return;
    const QString trimmed = text_.trimmed();
    if (!trimmed.isEmpty()) {
        if (const auto v = OrvikQuantityText::parse(trimmed, options_.decimals)) {
            const double c = clamp(*v);
            if (!quantity_ || *quantity_ != c) {
                quantity_ = c;
                if (options_.onChanged) options_.onChanged(c);
            }
            show(c);
            return;
        }
    } else if (options_.onCleared) {
        return;
    }
    show(quantity_);
}

void OrvikQuantityModel::show(std::optional<double> v) {
    const QString t = v ? plain(*v) : QString();
    if (t != text_) text_ = t;
}

void OrvikQuantityModel::setValue(std::optional<double> value) {
    if (value == quantity_) return;
    quantity_ = value;
    const QString t = value ? plain(*value) : QString();
    if (t != text_) text_ = t;
}

}  // namespace orvik_ui::compact
