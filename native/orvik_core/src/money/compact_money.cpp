#include "orvik_core/money/compact_money.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/settings/country_profile.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_core::money {

std::string compact_money(std::optional<std::string_view> currency, double amount) {
    const std::string symbol = settings::currency_symbol(currency ? *currency : std::string_view("TZS"));
    std::string number;
    const double magnitude = std::fabs(amount);
    if (std::isinf(amount)) {
        number = amount > 0 ? "Infinity" : "-Infinity";
    } else if (magnitude >= 1e9) {
        number = text::js_to_fixed(1, amount / 1e9) + "B";
    } else if (magnitude >= 1e6) {
        number = text::js_to_fixed(1, amount / 1e6) + "M";
    } else if (magnitude >= 1e3) {
        number = text::js_to_fixed(0, amount / 1e3) + "K";
    } else {
        const double r = std::isnan(amount) ? 0.0 : round_half_up(amount);
        number = std::to_string(static_cast<std::int64_t>(r));
    }
    return symbol + " " + number;
}

}  // namespace orvik_core::money
