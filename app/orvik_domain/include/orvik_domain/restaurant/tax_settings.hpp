#pragma once
// The workspace's tax settings as the App holds them: the settings section "tax".

#include <string>

namespace orvik_domain::restaurant {

struct TaxSettings {
    bool enabled = false;
    std::string label = "VAT";
    std::string mode = "disabled";  // "disabled", "inclusive", or any other text for tax added on top
    double ratePercent = 0;
    std::string registrationNumber;
    std::string rounding = "nearest";  // "down", "up"; any other text rounds to nearest

    bool operator==(const TaxSettings&) const = default;
};

}  // namespace orvik_domain::restaurant
