#pragma once
// A sale's discount, tax and total under the workspace tax settings. The till
// and the restaurant price through this one rule, so a receipt and a
// restaurant bill of the same items agree.

#include <string>
#include <string_view>

namespace orvik_core::restaurant {

// The "tax" section of the settings; the defaults are those of a workspace
// that has none.
struct TaxSettings {
    bool enabled = false;
    std::string label = "VAT";
    std::string mode = "disabled";  // "disabled", "inclusive" or "exclusive" (any other mode adds the tax)
    double rate_percent = 0;
    std::string registration_number;
    std::string rounding = "nearest";  // "nearest", "up" or "down"; anything else reads as "nearest"

    bool operator==(const TaxSettings&) const = default;
};

struct ConfiguredSaleTotals {
    double discount_amount = 0;  // never above the line subtotal
    double line_subtotal = 0;    // before discount
    // Before tax: after discount, with the tax taken out when prices include it.
    double order_subtotal = 0;
    double tax_amount = 0;
    bool tax_included = false;  // the total contains the tax
    double total = 0;

    bool operator==(const ConfiguredSaleTotals&) const = default;
};

// Hundredths by the rounding setting: the amount in cents, nudged 1e-6 towards
// its sign so a typed 1.005 is not read as 1.00499..., then floored ("down"),
// raised to the next cent ("up", the nudge taken off first) or rounded half
// up (anything else; saturating, NaN giving 0).
double round_by_setting(double amount, std::string_view rounding);

// Unusable amounts (not finite or not positive) count as 0.
ConfiguredSaleTotals calculate_configured_sale_totals(const TaxSettings& settings, double line_subtotal,
                                                      double discount_amount);

}  // namespace orvik_core::restaurant
