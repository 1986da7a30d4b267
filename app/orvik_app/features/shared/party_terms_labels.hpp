#pragma once
// Payment-terms texts and menu choices for customers and suppliers, and the text of a discount
// percent.

#include "orvik_ui/foundation/localization.hpp"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace orvik_app::shared {

using orvik_ui::foundation::OrvikLocalizations;

inline constexpr int kPartyTermsPresets[] = {0, 7, 14, 30, 60};

// 0: "Due on receipt"; n: "Net n".
QString termsDaysLabel(const OrvikLocalizations& catalogue, int days);
QString customerTermsLabel(const OrvikLocalizations& catalogue, std::optional<int> days, int defaultDays);
// None: due on the expected delivery day; n: "Net n after delivery".
QString supplierTermsLabel(const OrvikLocalizations& catalogue, std::optional<int> days);
// The choice without terms, the presets, and a stored value that is no preset at the end.
std::vector<std::pair<std::optional<int>, QString>> partyTermsMenuItems(const OrvikLocalizations& catalogue,
                                                                        std::optional<int> current,
                                                                        const QString& noTermsLabel);
// "" for 0 or less; otherwise two decimals without trailing zeros ("12.5", "7.25", "10").
QString discountPercentText(double percent);

}  // namespace orvik_app::shared
