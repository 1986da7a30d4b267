#include "features/shared/party_terms_labels.hpp"

#include "orvik_common/number/number_text.hpp"

#include <algorithm>

namespace orvik_app::shared {

QString termsDaysLabel(const OrvikLocalizations& catalogue, int days) {
    if (days == 0) return catalogue.termsDueOnReceipt();
    return catalogue.termsNetDays(days);
}

QString customerTermsLabel(const OrvikLocalizations& catalogue, std::optional<int> days, int defaultDays) {
    return termsDaysLabel(catalogue, days.value_or(defaultDays));
}

QString supplierTermsLabel(const OrvikLocalizations& catalogue, std::optional<int> days) {
    if (!days) return catalogue.termsDueOnExpectedDelivery();
    if (*days == 0) return termsDaysLabel(catalogue, 0);
    return catalogue.termsNetDaysAfterDelivery(*days);
}

std::vector<std::pair<std::optional<int>, QString>> partyTermsMenuItems(const OrvikLocalizations& catalogue,
                                                                        std::optional<int> current,
                                                                        const QString& noTermsLabel) {
    std::vector<std::pair<std::optional<int>, QString>> items{{std::nullopt, noTermsLabel}};
    for (int days : kPartyTermsPresets) items.emplace_back(days, termsDaysLabel(catalogue, days));
    if (current && std::find(std::begin(kPartyTermsPresets), std::end(kPartyTermsPresets), *current) ==
                       std::end(kPartyTermsPresets))
        items.emplace_back(*current, termsDaysLabel(catalogue, *current));
    return items;
}

QString discountPercentText(double percent) {
    if (!(percent > 0)) return QString();
    QString text = QString::fromStdString(orvik_common::number::ecma_to_fixed(percent, 2));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

}  // namespace orvik_app::shared
