#include "orvik_core/money/money_amount.hpp"

#include "orvik_core/money/format_money.hpp"
#include "orvik_core/settings/country_profile.hpp"

namespace orvik_core::money {

std::string format_money_digits(std::string_view currency, double amount) {
    return format_amount(settings::currency_decimals(currency), amount);
}

}  // namespace orvik_core::money
