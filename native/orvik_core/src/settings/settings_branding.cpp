// Company name, currency, date format and the branding section.

#include "orvik_core/settings/country_profile.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "settings/settings_sections.hpp"

namespace orvik_core::settings {

json default_branding() {
    return {{"accentColor", "#111827"}, {"logoDataUrl", nullptr}, {"showCompanyName", true}, {"logoSize", "medium"},
            {"logoPlacement", "above"}, {"theme", "modern"},      {"companyAddress", ""},    {"companyPhone", ""},
            {"companyEmail", ""},       {"companyWebsite", ""},   {"companyTaxId", ""},      {"footerText", ""}};
}

void build_company(Build& b, std::string_view fallback_company_name) {
    std::string candidate(fallback_company_name);
    if (auto it = b.input.find("companyName"); it != b.input.end() && it->is_string())
        candidate = it->get<std::string>();
    const std::string trimmed = trim(candidate);
    b.output["companyName"] = trimmed.empty() ? std::string(fallback_company_name) : trimmed;

    auto currency = b.input.find("currency");
    if (currency != b.input.end() && currency->is_string() &&
        is_supported_currency(currency->get_ref<const std::string&>())) {
        b.output["currency"] = *currency;
    } else {
        b.output["currency"] = b.defaults.at("currency");
    }

    auto date_format = b.input.find("dateFormat");
    if (date_format != b.input.end() && date_format->is_string() &&
        is_one_of(date_format->get_ref<const std::string&>(), {"iso", "us", "eu"})) {
        b.output["dateFormat"] = *date_format;
    } else {
        b.output["dateFormat"] = "iso";
    }
}

namespace {

bool is_hex_colour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

}  // namespace

json build_branding(Build& b) {
    const SectionReader r(section_of(b.input, "branding"), b.defaults.at("branding"));
    json out = json::object();

    std::string accent = r.default_text("accentColor");
    if (const json* v = r.value("accentColor"); v != nullptr && v->is_string()) {
        const std::string t = trim(v->get_ref<const std::string&>());
        if (is_hex_colour(t)) accent = text::ascii_lower(t);
    }
    out["accentColor"] = accent;

    out["logoDataUrl"] = nullptr;
    if (const json* v = r.value("logoDataUrl"); v != nullptr && v->is_string()) {
        const auto& text = v->get_ref<const std::string&>();
        if (text.rfind("data:image/", 0) == 0 && text::utf16_length(text) <= 800000) out["logoDataUrl"] = text;
    }

    out["showCompanyName"] = r.flag("showCompanyName");
    out["logoSize"] = r.choice("logoSize", {"small", "medium", "large"});
    out["logoPlacement"] = r.choice("logoPlacement", {"above", "beside"});
    out["theme"] = r.choice("theme", {"modern", "classic", "minimal", "bold"});
    out["companyAddress"] = r.cut_text("companyAddress", 600);
    out["companyPhone"] = r.cut_text("companyPhone", 120);
    out["companyEmail"] = r.cut_text("companyEmail", 200);
    out["companyWebsite"] = r.cut_text("companyWebsite", 200);
    out["companyTaxId"] = r.cut_text("companyTaxId", 120);
    out["footerText"] = r.cut_text("footerText", 600);
    return out;
}

}  // namespace orvik_core::settings
