#include "features/shared/formatting.hpp"

#include "orvik_common/number/number_text.hpp"

#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <cmath>

namespace orvik_app::shared {

namespace {

QString formattingFirstChars(const QString& part, int count) {
    const QList<uint> codes = part.toUcs4();
    QString out;
    for (int i = 0; i < codes.size() && i < count; ++i)
        out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&codes[i]), 1);
    return out.toUpper();
}

// Digits of text[from, from + count); none when any is not 0-9.
std::optional<int> formattingDigits(const QString& text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

}  // namespace

QString monogramOf(const QString& name) {
    QString cleaned;
    const QList<uint> codes = name.toUcs4();
    for (uint code : codes) {
        const char32_t c = code;
        if (QChar::isLetter(c) || QChar::isDigit(c) || QChar::isSpace(c))
            cleaned += QString::fromUcs4(&c, 1);
        else
            cleaned += QLatin1Char(' ');
    }
    cleaned = cleaned.trimmed();
    const QString source = cleaned.isEmpty() ? name : cleaned;
    const QStringList parts = source.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return QStringLiteral("?");
    if (parts.size() == 1) return formattingFirstChars(parts[0], 2);
    return formattingFirstChars(parts[0], 1) + formattingFirstChars(parts[1], 1);
}

QString formatQuantity(double value) {
    if (value == std::round(value)) {
        if (value == 0) return QStringLiteral("0");  // negative zero too
        return QString::fromStdString(orvik_common::number::ecma_to_fixed(value, 0));
    }
    return QString::fromStdString(orvik_common::number::ecma_number_text(value));
}

QString formatQuantityNum(std::int64_t value) { return formatQuantity(static_cast<double>(value)); }
QString formatQuantityNum(double value) { return formatQuantity(value); }

QString formatMeasure(double value, int decimals) {
    const double f = std::pow(10.0, decimals);
    return formatQuantity(std::round(value * f) / f);
}

std::optional<QDateTime> fastIsoDate(const QString& text) {
    const int n = static_cast<int>(text.size());
    if (n >= 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')) {
        const auto year = formattingDigits(text, 0, 4);
        const auto month = formattingDigits(text, 5, 2);
        const auto day = formattingDigits(text, 8, 2);
        if (year && month && *month >= 1 && *month <= 12 && day && *day >= 1 && *day <= 31) {
            // A day past the month's end rolls into the next month.
            const QDate date = QDate(*year, *month, 1).addDays(*day - 1);
            if (n == 10) return QDateTime(date, QTime(0, 0));
            if (n >= 17 && text.at(10) == QLatin1Char('T') && text.at(13) == QLatin1Char(':') &&
                text.at(n - 1) == QLatin1Char('Z')) {
                const auto hour = formattingDigits(text, 11, 2);
                const auto minute = formattingDigits(text, 14, 2);
                std::optional<int> second = 0;
                if (n >= 20 && text.at(16) == QLatin1Char(':')) second = formattingDigits(text, 17, 2);
                if (hour && minute && second)
                    return QDateTime(date, QTime(0, 0), QTimeZone::utc())
                        .addSecs(*hour * 3600 + *minute * 60 + *second);
            }
        }
    }
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

}  // namespace orvik_app::shared
