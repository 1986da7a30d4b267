#include "orvik_domain/money/money_format.hpp"

#include <cmath>
#include <mutex>

#include "orvik_bridge/api/domain/money.hpp"
#include "orvik_core/money/money_amount.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_domain/region/country_catalogue.hpp"

namespace orvik_domain::money {

namespace {

std::mutex shopCurrencyMutex;
std::string currentShopCurrency = "TZS";

unsigned moneyDecimalsOf(const std::string& code) {
    if (code.empty()) return 0;
    const auto* info = region::CountryCatalogue::instance().currency(code);
    return info && info->displayDecimals > 0 ? static_cast<unsigned>(info->displayDecimals) : 0U;
}

}  // namespace

void setShopCurrency(const std::string& code) {
    std::string trimmed = orvik_core::text::trim_ecma(code);
    std::lock_guard lock(shopCurrencyMutex);
    currentShopCurrency = trimmed.empty() ? "TZS" : std::move(trimmed);
}

std::string shopCurrency() {
    std::lock_guard lock(shopCurrencyMutex);
    return currentShopCurrency;
}

std::string formatMoney(double amount, const std::optional<std::string>& currency) {
    const std::string code = currency ? *currency : shopCurrency();
    if (code.empty()) {
        std::string text(1, ' ');
        text += formatMoneyDigits(amount);
        return text;
    }
    if (!std::isfinite(amount)) return orvik_bridge::api::domain::domain_format_money(amount, code);
    const auto* info = region::CountryCatalogue::instance().currency(code);
    const std::string& symbol = info ? info->symbol : code;
    const unsigned decimals = info && info->displayDecimals > 0 ? static_cast<unsigned>(info->displayDecimals) : 0U;
    std::string text = symbol;
    text += ' ';
    text += orvik_core::money::format_amount(decimals, amount);
    return text;
}

std::string formatMoneyDigits(double amount, const std::optional<std::string>& currency) {
    const std::string code = currency ? *currency : shopCurrency();
    if (!std::isfinite(amount)) return orvik_bridge::api::domain::domain_format_money_digits(amount, code);
    return orvik_core::money::format_amount(moneyDecimalsOf(code), amount);
}

std::string jsToLocaleString(std::int64_t value) {
    return orvik_core::money::js_to_locale_string(static_cast<double>(value));
}

std::string compactMoney(double amount, const std::optional<std::string>& currency) {
    return orvik_bridge::api::domain::domain_compact_money(amount, currency);
}

std::int64_t jsRound(double value) { return orvik_bridge::api::domain::domain_js_round(value); }

std::string jsNumberToString(double value) { return orvik_bridge::api::domain::domain_js_number_to_string(value); }

double jsToNumber(double value) {
    return orvik_bridge::api::domain::domain_js_to_number("number", value, std::nullopt, 0);
}

}  // namespace orvik_domain::money
