#include "orvik_core/accounts/party_terms.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/number/number_text.hpp"
#include "orvik_core/money/rounding.hpp"
#include "orvik_core/reports/date_only.hpp"
#include "orvik_core/settings/country_profile.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::accounts {

using orvik_common::json::Fields;

namespace {

constexpr std::int64_t kMaxDueDays = 365;

std::int64_t clamp_days(std::int64_t days) { return std::clamp<std::int64_t>(days, 0, kMaxDueDays); }

// A non-empty run of ASCII digits, saturating at the largest 64-bit integer.
std::optional<std::int64_t> digits_value(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    bool saturated = false;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        if (saturated || value > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
            saturated = true;
        else
            value = value * 10 + digit;
    }
    return saturated ? std::numeric_limits<std::int64_t>::max() : value;
}

std::optional<std::int64_t> rest_digits(std::string_view rest) { return digits_value(text::trim_white_space(rest)); }

}  // namespace

nlohmann::json PrintedTaxId::to_json() const { return {{"label", label}, {"value", value}}; }

PrintedTaxId PrintedTaxId::from_json(const nlohmann::json& value) {
    return {Fields(value).text("label"), Fields(value).text("value")};
}

nlohmann::json StartingDiscount::to_json() const { return {{"kind", kind}, {"value", value}}; }

StartingDiscount StartingDiscount::from_json(const nlohmann::json& value) {
    StartingDiscount discount;
    if (value.is_object()) {
        if (auto k = value.find("kind"); k != value.end() && k->is_string()) discount.kind = k->get<std::string>();
        if (auto v = value.find("value"); v != value.end() && v->is_number()) discount.value = v->get<double>();
    }
    return discount;
}

std::optional<std::int64_t> read_terms_days(std::string_view terms) {
    const std::string text = text::lower(text::trim_white_space(terms));
    if (text.empty()) return std::nullopt;
    if (auto net = reports::net_terms_days(text)) return *net >= 0 ? net : std::nullopt;
    static constexpr std::string_view kImmediate[] = {
        "cod", "cash", "c.o.d.", "immediate", "on receipt", "immediately", "due on receipt", "cash on delivery"};
    for (std::string_view word : kImmediate)
        if (text == word) return 0;

    const std::string_view t(text);
    if (t.starts_with("net"))
        if (auto d = rest_digits(t.substr(3))) return d;
    if (t.starts_with("n"))
        if (auto d = rest_digits(t.substr(1))) return d;
    if (t.ends_with("days"))
        if (auto d = rest_digits(t.substr(0, t.size() - 4))) return d;
    if (text::code_point_length(t) >= 3 && t.ends_with("day"))
        if (auto d = rest_digits(t.substr(0, t.size() - 3))) return d;
    if (t.ends_with("d"))
        if (auto d = rest_digits(t.substr(0, t.size() - 1))) return d;

    const auto number = orvik_common::number::ecma_parse_number(text);
    if (!number || !std::isfinite(*number) || *number < 0 || std::trunc(*number) != *number) return std::nullopt;
    if (*number >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(*number);
}

std::optional<std::int64_t> order_terms_days(std::string_view terms) { return read_terms_days(terms); }

std::optional<std::int64_t> terms_days_from_text(std::string_view terms) {
    auto days = read_terms_days(terms);
    if (days && *days <= kMaxDueDays) return days;
    return std::nullopt;
}

std::string order_terms_text(std::optional<std::int64_t> days) {
    if (!days) return "";
    if (*days == 0) return "Due on receipt";
    return "Net " + std::to_string(*days);
}

std::string invoice_due_date(std::string_view invoice_date, const std::optional<std::string>& terms,
                             std::optional<std::int64_t> customer_terms_days) {
    if (terms) {
        if (auto days = read_terms_days(*terms)) return reports::add_days(invoice_date, clamp_days(*days));
        return reports::normalize_date_only(invoice_date);
    }
    if (customer_terms_days) return reports::add_days(invoice_date, clamp_days(*customer_terms_days));
    return reports::normalize_date_only(invoice_date);
}

std::string sales_order_due_date(std::string_view order_date, std::string_view terms) {
    if (auto days = read_terms_days(terms)) return reports::add_days(order_date, clamp_days(*days));
    return reports::normalize_date_only(order_date);
}

std::string purchase_order_due_date(std::string_view order_date, std::string_view expected_date,
                                    std::optional<std::int64_t> supplier_terms_days) {
    const std::string_view base = text::is_blank(expected_date) ? order_date : expected_date;
    return reports::add_days(reports::normalize_date_only(base),
                             supplier_terms_days ? clamp_days(*supplier_terms_days) : 0);
}

std::optional<StartingDiscount> starting_order_discount(double percent) {
    if (!std::isfinite(percent) || !(percent > 0)) return std::nullopt;
    const double value = money::round_half_away(std::min(percent, 100.0), 2);
    if (value == 0) return std::nullopt;
    return StartingDiscount{"percent", value};
}

std::vector<PrintedTaxId> customer_tax_ids_on_document(std::string_view country, std::string_view document_kind,
                                                       const std::optional<std::string>& tax_id,
                                                       const std::optional<std::string>& vat_number) {
    std::vector<PrintedTaxId> out;
    if (document_kind != "Sales order" && document_kind != "Invoice") return out;
    auto profile = settings::find_country_profile(country);
    if (!profile) profile = settings::find_country_profile("TZ");
    if (!profile) return out;
    if (tax_id) {
        std::string value = text::trim_white_space(*tax_id);
        if (!value.empty()) out.push_back({profile->tax_id_label, std::move(value)});
    }
    if (vat_number && profile->vat_number_label) {
        std::string value = text::trim_white_space(*vat_number);
        if (!value.empty()) out.push_back({*profile->vat_number_label, std::move(value)});
    }
    return out;
}

}  // namespace orvik_core::accounts
