#pragma once
// Category colours and icons, the calm tints and the chart series colours.

#include "orvik_ui/foundation/text_style.hpp"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace orvik_ui::foundation {

struct OrvikCategoryColor {
    QString id;
    QColor lightTint, lightInk, darkTint, darkInk;

    static const std::vector<OrvikCategoryColor>& palette();
    static const OrvikCategoryColor* byId(const std::optional<QString>& id);
    // The stored colour, else one derived from the category's name.
    static const OrvikCategoryColor& resolve(const std::optional<QString>& id, const QString& name);
    // Position in the palette a name hashes to (only the first seven are reachable).
    static int nameSlot(const QString& name);

    QColor tint(const QWidget* widget) const;
    QColor ink(const QWidget* widget) const;
};

struct OrvikCategoryIcon {
    static const std::vector<std::pair<QString, char32_t>>& all();  // in the editor's order
    static std::optional<char32_t> of(const std::optional<QString>& key);
};

struct OrvikCalm {
    static QColor tint(const QWidget* widget);
    static QColor tintDeep(const QWidget* widget);
};

// Debt ageing buckets (≤30, 31–60, 61–90, >90 days) and mix-bar series colours; these two
// follow the colour scheme's brightness.
std::array<QColor, 4> orvikAgingColors(const QWidget* widget);
std::array<QColor, 4> orvikMixColors(const QWidget* widget);

// Figures of equal width for amounts that line up in columns.
OrvikTextStyle orvikTabular(const OrvikTextStyle& style);

}  // namespace orvik_ui::foundation
