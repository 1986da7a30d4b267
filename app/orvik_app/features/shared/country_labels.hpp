#pragma once
// Country and currency names, the phone-number error sentence, the tax authority's name and the
// text of a tax rate, in the catalogue's language.

#include "orvik_ui/foundation/localization.hpp"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvik_app::shared {

using orvik_ui::foundation::OrvikLocalizations;

// What these labels read of the shop's region: its country's code ("TZ", ..., "OTHER"), the
// tax authority its country profile names (may be empty), its example local number and its
// phone check (the core's normaliser with the region's calling code and national digits).
struct RegionFacts {
    QString countryCode;
    QString taxAuthority;
    QString phoneHint;
    std::function<bool(const QString&)> phoneIsValid;
};

// Codes outside the tables come back unchanged (exact, upper-case match).
QString countryName(const OrvikLocalizations& catalogue, const QString& code);
QString currencyLabel(const OrvikLocalizations& catalogue, const QString& code);
// (code, label) per currency of the country catalogue, in its order.
std::vector<std::pair<QString, QString>> currencyOptions(const OrvikLocalizations& catalogue);

// Nothing for a blank or valid number; otherwise the sentence that tells how to write one.
std::optional<QString> phoneError(const OrvikLocalizations& catalogue, const RegionFacts& region, const QString& typed);
QString taxAuthorityName(const OrvikLocalizations& catalogue, const RegionFacts& region);

// "18" for 18.0, "16.5" for 16.5.
QString taxRateText(double rate);

}  // namespace orvik_app::shared
