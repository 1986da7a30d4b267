#include "orvik_ui/foundation/short_numbers.hpp"

#include "orvik_ui/foundation/text_paint.hpp"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>

namespace orvik_ui::foundation {

namespace {

const QRegularExpression& figurePattern() {
    static const QRegularExpression re(QStringLiteral(R"(-?\d[\d,]*(?:\.\d+)?)"));
    return re;
}
const QRegularExpression& digitsPattern() {
    static const QRegularExpression re(QStringLiteral(R"(\d[\d,]*(?:\.\d+)?)"));
    return re;
}
bool isWordChar(QChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

double sig(int digits, double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, x);
    return std::strtod(buf, nullptr);
}

QString group(const QString& integer) {
    QString out;
    const qsizetype n = integer.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
        out += integer[i];
    }
    return out;
}

QString trim(int digits, double x) {
    const int decimals = x >= 100 ? digits - 3 : x >= 10 ? digits - 2 : digits;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    QString s = QString::fromLatin1(buf);
    QString frac;
    if (const qsizetype dot = s.indexOf(QLatin1Char('.')); dot >= 0) {
        frac = s.mid(dot + 1);
        s.truncate(dot);
        while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    }
    return frac.isEmpty() ? group(s) : group(s) + QLatin1Char('.') + frac;
}

struct Unit {
    double size;
    const char* letter;
};
constexpr Unit kUnits[] = {{1e3, "k"}, {1e6, "M"}, {1e9, "B"}};

std::optional<double> readNumber(QString match) {
    match.remove(QLatin1Char(','));
    bool ok = false;
    const qlonglong i = match.toLongLong(&ok);
    if (ok) return static_cast<double>(i);
    const double d = match.toDouble(&ok);
    if (ok) return d;
    return std::nullopt;
}

}  // namespace

QString orvikShortNumber(double v, int digits) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (v == 0) return QStringLiteral("0");
    const QString sign = v < 0 ? QStringLiteral("-") : QString();
    const double a = std::abs(v);
    if (a < 0.001) return sign + QStringLiteral("<0.001");
    if (a < 1000) {
        const double c = sig(digits, a);
        if (c < 1000) return sign + trim(digits, c);
    }
    int u = 2;
    for (int i = 0; i < 2; ++i)
        if (kUnits[i + 1].size > a) {
            u = i;
            break;
        }
    const double d = a / kUnits[u].size;
    if (u == 2 && d >= 1000) {
        const long long n = std::llround(d * 10);
        QString out = sign + group(QString::number(n / 10));
        if (n % 10 != 0) out += QLatin1Char('.') + QString::number(n % 10);
        return out + QLatin1Char('B');
    }
    const double e = sig(digits, d);
    if (e < 1000 || u == 2) return sign + trim(digits, e) + QLatin1String(kUnits[u].letter);
    return sign + trim(digits, sig(digits, e / 1000)) + QLatin1String(kUnits[u + 1].letter);
}

std::optional<QString> orvikShortFigure(const QString& text, int digits) {
    std::optional<QRegularExpressionMatch> kept;
    double keptAbs = 0;
    auto it = figurePattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const auto value = readNumber(m.captured(0));
        if (!value) continue;
        if (!kept || std::abs(*value) > keptAbs) {
            kept = m;
            keptAbs = std::abs(*value);
        }
    }
    if (!kept || keptAbs < 1000) return std::nullopt;
    const double value = *readNumber(kept->captured(0));
    QString out = text;
    out.replace(kept->capturedStart(0), kept->capturedLength(0), orvikShortNumber(value, digits));
    return out;
}

std::optional<QString> orvikShortFigureApart(const QString& a, const QString& b) {
    if (a == b) return orvikShortFigure(a, 3);
    for (int digits = 3; digits <= 6; ++digits) {
        const auto s = orvikShortFigure(a, digits);
        if (!s) return std::nullopt;
        if (s != orvikShortFigure(b, digits)) return s;
    }
    return a;
}

bool orvikIsFigure(const QString& text) {
    auto it = digitsPattern().globalMatch(text);
    if (!it.hasNext()) return false;
    const QRegularExpressionMatch m = it.next();
    if (it.hasNext()) return false;
    const QString integer = m.captured(0).section(QLatin1Char('.'), 0, 0);
    if (!integer.contains(QLatin1Char(',')) && integer.size() >= 8) return false;
    const qsizetype start = m.capturedStart(0);
    if (start == 0) return true;
    const QChar before = text[start - 1];
    if (isWordChar(before)) return false;
    if (before == QLatin1Char('-') && start >= 2 && isWordChar(text[start - 2])) return false;
    return true;
}

double orvikTextWidth(const QWidget*, const QString& text, const OrvikTextStyle& style) {
    return measureText(text, style);
}

}  // namespace orvik_ui::foundation
