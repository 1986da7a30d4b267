#pragma once
// Money and number texts, written exactly as the core writes them so that a
// total on screen, on a receipt and in a core report read the same. Finite
// amounts are formatted here without a call per amount (tables and receipts
// format thousands); only NaN and the infinities go to the core.

#include <cstdint>
#include <optional>
#include <string>

namespace orvik_domain::money {

// The app-wide shop currency: the code trimmed, or "TZS" when blank. The
// settings layer sets it each time it reads the company settings.
void setShopCurrency(const std::string& code);
std::string shopCurrency();

// Symbol, one space, the amount with "," between thousands and the
// currency's display decimals; the shop currency when none is given. An
// empty code gives a space and the digits alone.
std::string formatMoney(double amount, const std::optional<std::string>& currency = std::nullopt);
// The amount text alone, with the code's display decimals (0 when unknown or empty).
std::string formatMoneyDigits(double amount, const std::optional<std::string>& currency = std::nullopt);
// Grouped whole number, "-" when negative.
std::string jsToLocaleString(std::int64_t value);
// "TSh 1.5M", "KSh 12K": the core's short money text for dashboards.
std::string compactMoney(double amount, const std::optional<std::string>& currency);
// floor(value + 0.5) as a 64-bit integer; NaN gives 0, out of range saturates.
std::int64_t jsRound(double value);
// The ECMAScript Number-to-String text: "0.30000000000000004", "1e+21".
std::string jsNumberToString(double value);
// The value when finite, else 0.
double jsToNumber(double value);

}  // namespace orvik_domain::money
