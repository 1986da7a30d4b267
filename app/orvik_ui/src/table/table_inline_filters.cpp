#include "orvik_ui/table/table_inline_filters.hpp"

#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <algorithm>

namespace orvik_ui::table {

namespace {

std::pair<std::vector<int>, double> inlineFiltersPrefix(const std::vector<std::vector<double>>& widths, double limit) {
    std::vector<int> picks;
    double used = 0;
    for (const auto& variants : widths) {
        bool placed = false;
        for (size_t v = 0; v < variants.size(); ++v) {
            const double cost = variants[v] + (picks.empty() ? 0 : 8);
            if (used + cost <= limit) {
                used += cost;
                picks.push_back(static_cast<int>(v));
                placed = true;
                break;
            }
        }
        if (!placed) break;  // later candidates are not tried, even narrower ones
    }
    return {picks, used};
}

}  // namespace

OrvikInlineFit fitInlineFilters(const std::vector<std::vector<double>>& widths, bool sheetOnly, double available,
                                double buttonWidth) {
    if (!sheetOnly) {
        auto [picks, used] = inlineFiltersPrefix(widths, available);
        if (picks.size() == widths.size()) return {false, picks, used};
    }
    auto [picks, used] = inlineFiltersPrefix(widths, available - buttonWidth - 8);
    return {true, picks, used + (picks.empty() ? 0 : 8) + buttonWidth};
}

double tableSelectWidth(const std::vector<double>& measured, bool icon) {
    if (measured.empty()) return 45 + (icon ? 22 : 0);
    double widest = 0;
    for (double w : measured) widest = std::max(widest, std::min(w, 130.0));
    return std::max(measured.front(), widest) + 45 + (icon ? 22 : 0);
}

foundation::OrvikTextStyle orvikChipTextStyle(const QWidget* context, const foundation::OrvikTextStyle& style) {
    return foundation::orvikType(context).interface().withWeight(500).merge(style);
}

QString tablePresetLabel(const QWidget* context, TableDatePreset preset, const OrvikTableLabels& labels) {
    const auto catalogue = foundation::l10n(context);
    switch (preset) {
        case TableDatePreset::allTime:
            return catalogue.kitAllTime();
        case TableDatePreset::today:
            return catalogue.kitToday();
        case TableDatePreset::last7Days:
            return labels.last7Days ? *labels.last7Days : catalogue.kitLast7Days();
        case TableDatePreset::last30Days:
            return labels.last30Days ? *labels.last30Days : catalogue.kitLast30Days();
        case TableDatePreset::thisMonth:
            return catalogue.kitThisMonth();
        case TableDatePreset::custom:
            return labels.custom ? *labels.custom : catalogue.kitCustom();
    }
    return {};
}

QString tableChoiceChipText(const QString& unset, const std::function<QString(const QString&)>& chosenText,
                            const QStringList& chosenLabels) {
    if (chosenLabels.isEmpty()) return unset;
    QString text = chosenText(chosenLabels.front());
    if (chosenLabels.size() > 1) text += QStringLiteral(" +") + QString::number(chosenLabels.size() - 1);
    return text;
}

}  // namespace orvik_ui::table
