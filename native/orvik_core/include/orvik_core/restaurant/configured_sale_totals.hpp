#pragma once
// What the workspace's tax settings do to a sale: the subtotal, the discount
// and the tax, each rounded to cents the way the settings ask.

#include <string>
#include <string_view>

namespace orvik_core::restaurant {

// The "tax" section of the settings; the defaults are a workspace without it.
struct TaxSettings {
    bool enabled = false;
    std::string label = "VAT";      // the tax's name on receipts
    std::string mode = "disabled";  // "inclusive" (prices hold the tax), "exclusive" or "disabled"
    double rate_percent = 0;
    std::string registration_number;
    std::string rounding = "nearest";  // "nearest", "up" or "down"
};

struct ConfiguredSaleTotals {
    double discount_amount = 0;  // never above the line subtotal
    double line_subtotal = 0;    // the lines' sum, before the discount
    double order_subtotal = 0;   // after the discount, less the tax when prices hold it
    double tax_amount = 0;
    bool tax_included = false;  // the tax is inside the total (inclusive with a positive rate)
    double total = 0;

    bool operator==(const ConfiguredSaleTotals&) const = default;
};

// Cents by the settings' rounding: the amount in cents, nudged 1e-6 towards
// its sign so 1.005 as typed stays 100.5, then "down" floors, "up" takes the
// ceiling (of the amount less the nudge), anything else rounds halves up.
// Held as a 64-bit count of cents: NaN gives 0, beyond the range its end.
double round_by_setting(double amount, std::string_view rounding);

// Amounts that are not finite and positive count as 0; the discount is
// capped at the subtotal. A tax applies only when enabled, in a mode other
// than "disabled" and at a finite positive rate.
ConfiguredSaleTotals calculate_configured_sale_totals(const TaxSettings& settings, double line_subtotal,
                                                      double discount_amount);

}  // namespace orvik_core::restaurant
