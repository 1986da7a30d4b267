#pragma once
// Texts many screens share: initials for avatars, quantity and measure texts, and a fast reader
// of the ISO-8601 stamps stored in rows.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace orvik_app::shared {

// "Mama Ntilie Shop" gives "MN", "Juma" "JU", "" "?".
QString monogramOf(const QString& name);

// Whole numbers without a decimal point ("3", "-2", negative zero "0"); others in the shortest
// text that reads back as the same number ("2.5", "0.30000000000000004").
QString formatQuantity(double value);
QString formatQuantityNum(std::int64_t value);
QString formatQuantityNum(double value);

// Rounded to `decimals` places, halves away from zero, then as formatQuantity.
QString formatMeasure(double value, int decimals = 3);

// "YYYY-MM-DD" (local midnight) and "YYYY-MM-DDTHH:MM[:SS[.fff]]Z" (UTC, fractions dropped)
// read by hand; every other text through Qt's ISO-8601 reader. Nothing when unreadable.
std::optional<QDateTime> fastIsoDate(const QString& text);

}  // namespace orvik_app::shared
