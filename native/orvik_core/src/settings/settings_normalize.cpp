#include "orvik_core/settings/settings_normalize.hpp"

#include <cmath>
#include <cstdio>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/settings/country_profile.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "settings/printing_settings.hpp"
#include "settings/settings_sections.hpp"

namespace orvik_core::settings {

void fail_internal(const char* message) { throw BrokenDefaults(message); }

const json* section_of(const json& input, std::string_view name) {
    if (!input.is_object()) return nullptr;
    auto it = input.find(name);
    if (it == input.end() || !it->is_object()) return nullptr;
    return &*it;
}

const json* SectionReader::value(std::string_view key) const {
    const json* v = input_ == nullptr ? nullptr : orvik_common::json::Fields(*input_).find(key);
    return v == nullptr || v->is_null() ? nullptr : v;
}

bool SectionReader::has(std::string_view key) const { return input_ != nullptr && input_->contains(key); }

const json& SectionReader::default_value(std::string_view key) const {
    if (!defaults_.is_object()) fail_internal("default block is an object");
    auto it = defaults_.find(key);
    if (it == defaults_.end()) fail_internal("no entry found for key");
    return *it;
}

bool SectionReader::default_flag(std::string_view key) const {
    const json& v = default_value(key);
    if (!v.is_boolean()) fail_internal("default is a bool");
    return v.get<bool>();
}

const std::string& SectionReader::default_text(std::string_view key) const {
    const json& v = default_value(key);
    if (!v.is_string()) fail_internal("default is a string");
    return v.get_ref<const std::string&>();
}

double SectionReader::default_number(std::string_view key) const {
    const json& v = default_value(key);
    if (!v.is_number()) fail_internal("default is a number");
    return v.get<double>();
}

bool SectionReader::flag(std::string_view key) const {
    const auto given = input_ == nullptr ? std::nullopt : orvik_common::json::Fields(*input_).optional_flag(key);
    return given ? *given : default_flag(key);
}

std::string SectionReader::choice(std::string_view key, std::initializer_list<std::string_view> choices) const {
    const json* v = value(key);
    if (v != nullptr && v->is_string() && is_one_of(v->get_ref<const std::string&>(), choices))
        return v->get<std::string>();
    return default_text(key);
}

std::optional<double> SectionReader::number(std::string_view key) const { return number_in(value(key)); }

json SectionReader::clamped(std::string_view key, double low, double high) const {
    double x = number(key).value_or(default_number(key));
    if (x < low) x = low;
    if (x > high) x = high;
    return js_number_value(x);
}

std::string SectionReader::cut_text(std::string_view key, std::size_t units) const {
    const std::string* given = input_ == nullptr ? nullptr : orvik_common::json::Fields(*input_).find_text(key);
    return given == nullptr ? std::string() : text::truncate_utf16(*given, units);
}

std::optional<double> number_in(const json* value) {
    if (value == nullptr) return std::nullopt;
    const double x = text::js_to_number(*value, std::nan(""));
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

std::string trim(std::string_view text) { return text::trim_ecma(text); }

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> choices) {
    for (auto c : choices)
        if (c == text) return true;
    return false;
}

std::string truncate_utf16(std::string_view text, std::size_t units) { return text::truncate_utf16(text, units); }

json js_number_value(double value) { return text::js_number_value(value); }

std::string format_clock(std::uint32_t minutes) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02u:%02u", minutes / 60, minutes % 60);
    return buffer;
}

json default_orvik_settings(std::string_view company_name, std::string_view currency) {
    json out = json::object();
    out["companyName"] = company_name;
    out["currency"] = currency;
    out["dateFormat"] = "iso";
    out["branding"] = default_branding();
    out["developer"] = default_developer();
    out["discounts"] = default_discounts();
    out["documents"] = default_documents();
    out["experience"] = default_experience();
    out["inventory"] = default_inventory();
    out["numbering"] = default_numbering();
    out["onlineOrdering"] = default_online_ordering();
    out["pos"] = default_pos();
    out["hardware"] = default_hardware();
    out["modifiers"] = default_modifiers();
    out["loyalty"] = default_loyalty();
    out["receipts"] = default_receipts(company_name);
    out["restaurant"] = default_restaurant();
    out["tax"] = default_tax();
    return out;
}

json normalize_orvik_settings_with(const json& input, std::string_view fallback_company_name, const IdSource& next_id) {
    static const json kEmpty = json::object();
    const json& source = input.is_object() ? input : kEmpty;

    std::string company(fallback_company_name);
    if (auto it = source.find("companyName"); it != source.end() && it->is_string()) company = it->get<std::string>();
    std::string currency = "TZS";
    if (auto it = source.find("currency");
        it != source.end() && it->is_string() && is_supported_currency(it->get_ref<const std::string&>()))
        currency = it->get<std::string>();

    const json defaults = default_orvik_settings(company, currency);
    if (!defaults.is_object()) fail_internal("defaults are an object");

    json output = json::object();
    Build b{source, defaults, output, next_id};
    build_company(b, fallback_company_name);
    output["branding"] = build_branding(b);
    output["developer"] = build_developer(b);
    output["discounts"] = build_discounts(b);
    output["documents"] = build_documents(b);
    output["experience"] = build_experience(b);
    output["inventory"] = build_inventory(b);
    output["numbering"] = build_numbering(b);
    output["onlineOrdering"] = build_online_ordering(b);
    output["pos"] = build_pos(b);
    output["hardware"] = build_hardware(b);
    output["modifiers"] = build_modifiers(b);
    output["loyalty"] = build_loyalty(b);
    output["receipts"] = build_receipts(b, fallback_company_name);
    output["restaurant"] = build_restaurant(b);
    output["tax"] = build_tax(b);

    if (!output.is_object()) fail_internal("normalized settings is an object");
    finish_documents(b);
    finish_printing(b);
    finish_hardware(b);
    finish_online_ordering(b);
    finish_numbering(b);
    finish_pos(b);
    finish_region(b);
    finish_restaurant(b);
    return output;
}

namespace {

IdSource counter_source(std::uint64_t& counter) {
    return [&counter] { return "DISC-" + std::to_string(++counter); };
}

}  // namespace

json normalize_orvik_settings(const json& input, std::string_view fallback_company_name) {
    std::uint64_t counter = 0;
    return normalize_orvik_settings_with(input, fallback_company_name, counter_source(counter));
}

json merge_orvik_settings_patch_with(const json& current, const json& patch, const IdSource& next_id) {
    static constexpr std::string_view kSections[] = {
        "branding",  "developer",      "discounts", "documents",  "experience", "inventory",
        "numbering", "onlineOrdering", "pos",       "hardware",   "loyalty",    "printing",
        "modifiers", "receipts",       "region",    "restaurant", "tax"};
    json merged = current.is_object() ? current : json::object();
    if (patch.is_object()) {
        for (auto it = patch.begin(); it != patch.end(); ++it) merged[it.key()] = it.value();
        for (auto name : kSections) {
            auto p = patch.find(name);
            if (p == patch.end()) continue;
            json start = json::object();
            if (current.is_object()) {
                auto c = current.find(name);
                if (c != current.end() && c->is_object()) start = *c;
            }
            if (p->is_object())
                for (auto it = p->begin(); it != p->end(); ++it) start[it.key()] = it.value();
            merged[std::string(name)] = std::move(start);
        }
    }
    return normalize_orvik_settings_with(merged, "", next_id);
}

json merge_orvik_settings_patch(const json& current, const json& patch) {
    std::uint64_t counter = 0;
    return merge_orvik_settings_patch_with(current, patch, counter_source(counter));
}

}  // namespace orvik_core::settings

namespace orvik_core::settings {

void finish_printing(Build& b) {
    const json* value = nullptr;
    if (auto it = b.input.find("printing"); it != b.input.end()) value = &*it;
    if (auto printing = normalize_printing(value)) b.output["printing"] = std::move(*printing);
}

}  // namespace orvik_core::settings
