#pragma once
// Which inline filter chips fit the toolbar, in which variant, and the texts they show.

#include "orvik_ui/foundation/text_style.hpp"
#include "orvik_ui/table/table_columns.hpp"

#include <vector>

class QWidget;

namespace orvik_ui::table {

// picks[i] is the variant chosen for candidate i, for a prefix of the candidates.
struct OrvikInlineFit {
    bool showFiltersButton = false;
    std::vector<int> picks;
    double used = 0;
};

// Left to right, the first variant of each candidate that still fits; the first candidate that
// fits in no variant stops the walk. Equality fits.
OrvikInlineFit fitInlineFilters(const std::vector<std::vector<double>>& widths, bool sheetOnly, double available,
                                double buttonWidth);

// A drop-down chip's width from its measured texts (the first one shown while nothing is chosen):
// the others count at most 130; plus 45, plus 22 with a leading icon.
double tableSelectWidth(const std::vector<double>& measured, bool icon);

// The chip text style: the given style over the theme's medium body style.
foundation::OrvikTextStyle orvikChipTextStyle(const QWidget* context, const foundation::OrvikTextStyle& style);

QString tablePresetLabel(const QWidget* context, TableDatePreset preset, const OrvikTableLabels& labels);

// A choice chip's text: the unset text, the one chosen label's text, or the first one's and " +N".
QString tableChoiceChipText(const QString& unset, const std::function<QString(const QString&)>& chosenText,
                            const QStringList& chosenLabels);

}  // namespace orvik_ui::table
