#pragma once
// Numbers to text, text to numbers and amounts to money, the one way the App
// and the core both use, so a receipt's printed total is the stored one. All
// are infallible: an unusable input has a fixed answer, given per operation.
//
// Currency codes match the currency table exactly ("TZS", "KES", ...); an
// unknown code is its own symbol, with no decimals and a cash step of 1. An
// absent optional currency means "TZS".

#include <cstdint>
#include <optional>
#include <string>

namespace orvik_bridge::api::domain {

// Number(text) of the trimmed text: "" or blanks give 0, unreadable text NaN.
double domain_js_number(const std::string& text);
// The lenient reading of a typed or imported value, given as the three fields
// of a DomainJsValue: a finite number as itself; a text by its digits, '-' and
// '.' ("TSh 1,234.50" gives 1234.5, "abc" 0, "1.2.3" the fallback); a
// non-finite number, a null or an unknown kind the fallback.
double domain_js_to_number(const std::string& kind, std::optional<double> number,
                           const std::optional<std::string>& text, double fallback);
// Number.prototype.toString: "0.30000000000000004", "1e+21", "NaN".
std::string domain_js_number_to_string(double value);
// Rounded half up and grouped: "1,235"; -0.4 gives "-0".
std::string domain_js_to_locale_string(double value);
// -1, 0 or 1: the order of every sorted name list.
std::int64_t domain_js_locale_compare(const std::string& left, const std::string& right);
// Math.round, saturating at the 64-bit ends; NaN gives 0.
std::int64_t domain_js_round(double value);

// "KSh 1,234.50", "TSh 1,235".
std::string domain_format_money(double amount, const std::optional<std::string>& currency);
// The amount text alone, with the currency's decimals: "1,234.50".
std::string domain_format_money_digits(double amount, const std::string& currency);
// "TSh 2K", "KSh 2.5M", "TSh 1.2B".
std::string domain_compact_money(double amount, const std::optional<std::string>& currency);

// Cents, after a nudge of a millionth of a cent towards the amount's sign:
// mode "up" or "down", any other text to nearest. NaN gives 0; never -0.
double domain_round_money(double amount, const std::string& mode);
// The currency's display decimals (a non-finite amount passes unchanged).
double domain_round_to_currency(double amount, const std::string& currency);
// The currency's cash step: 1225 TZS gives 1250 (a non-finite amount passes unchanged).
double domain_cash_round(double amount, const std::string& currency);

}  // namespace orvik_bridge::api::domain
