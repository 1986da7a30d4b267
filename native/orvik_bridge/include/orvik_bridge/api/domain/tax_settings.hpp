#pragma once
// The workspace tax settings as the till and the restaurant operations take
// them: the "tax" section of the settings document. A workspace without one
// uses the defaults below.

#include <string>

namespace orvik_bridge::api::domain {

struct DomainTaxSettings {
    bool enabled = false;
    std::string label = "VAT";      // name of the tax on receipts
    std::string mode = "disabled";  // "disabled", "inclusive" (prices hold the tax) or "exclusive" (tax is added)
    double rate_percent = 0;
    std::string registration_number;
    std::string rounding = "nearest";  // money rounding: "nearest", "up" or "down"

    bool operator==(const DomainTaxSettings&) const = default;
};

}  // namespace orvik_bridge::api::domain
