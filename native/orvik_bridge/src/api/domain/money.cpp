// Number and money texts: each operation is one rule of orvik_core.

#include "orvik_bridge/api/domain/money.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "api/domain/frame_guard.hpp"
#include "orvik_core/money/compact_money.hpp"
#include "orvik_core/money/format_money.hpp"
#include "orvik_core/money/money_amount.hpp"
#include "orvik_core/money/rounding.hpp"
#include "orvik_core/settings/country_profile.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/js_string.hpp"

namespace orvik_bridge::api::domain {

namespace money = orvik_core::money;
namespace text = orvik_core::text;

namespace {

std::optional<std::string_view> money_currency_view(const std::optional<std::string>& currency) {
    if (!currency) return std::nullopt;
    return std::string_view(*currency);
}

}  // namespace

double domain_js_number(const std::string& value) {
    return infallible([&] { return text::js_number(value); });
}

double domain_js_to_number(const std::string& kind, std::optional<double> number,
                           const std::optional<std::string>& typed, double fallback) {
    return infallible([&] {
        if (kind == "number" && number && !std::isfinite(*number)) return fallback;
        return text::js_to_number(DomainJsValue{kind, number, typed}.into_json(), fallback);
    });
}

std::string domain_js_number_to_string(double value) {
    return infallible([&] { return text::js_number_to_string(value); });
}

std::string domain_js_to_locale_string(double value) {
    return infallible([&] { return money::js_to_locale_string(value); });
}

std::int64_t domain_js_locale_compare(const std::string& left, const std::string& right) {
    return infallible([&] {
        const int order = text::js_locale_compare(left, right);
        return static_cast<std::int64_t>(order < 0 ? -1 : (order > 0 ? 1 : 0));
    });
}

std::int64_t domain_js_round(double value) {
    return infallible([&] { return money::round_half_up_int64(value); });
}

std::string domain_format_money(double amount, const std::optional<std::string>& currency) {
    return infallible([&] { return money::format_money(money_currency_view(currency), amount); });
}

std::string domain_format_money_digits(double amount, const std::string& currency) {
    return infallible([&] { return money::format_money_digits(currency, amount); });
}

std::string domain_compact_money(double amount, const std::optional<std::string>& currency) {
    return infallible([&] { return money::compact_money(money_currency_view(currency), amount); });
}

double domain_round_money(double amount, const std::string& mode) {
    return infallible([&] {
        const auto rounding = mode == "up"     ? money::CentsRounding::Up
                              : mode == "down" ? money::CentsRounding::Down
                                               : money::CentsRounding::Nearest;
        return money::round_cents(amount, rounding);
    });
}

double domain_round_to_currency(double amount, const std::string& currency) {
    return infallible([&] { return orvik_core::settings::round_to_currency(currency, amount); });
}

double domain_cash_round(double amount, const std::string& currency) {
    return infallible([&] { return orvik_core::settings::cash_round(currency, amount); });
}

}  // namespace orvik_bridge::api::domain
