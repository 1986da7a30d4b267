// The receipts and tax sections.

#include "settings/settings_sections.hpp"

namespace orvik_core::settings {

json default_receipts(std::string_view company_name) {
    return {{"autoOpenAfterPayment", true},
            {"autoPrintAfterPayment", false},
            {"businessDisplayName", company_name},
            {"footerText", "Thank you"},
            {"headerText", ""},
            {"layout", "detailed"},
            {"printWidth", "thermal_80mm"},
            {"showCashier", true},
            {"showCustomer", true},
            {"showCustomerAddress", false},
            {"showSku", true},
            {"showTaxBreakdown", true}};
}

json default_tax() {
    return {{"deliveryFeeTaxed", false}, {"enabled", false},         {"label", "Tax"},       {"mode", "disabled"},
            {"ratePercent", 0},          {"registrationNumber", ""}, {"rounding", "nearest"}};
}

namespace {

std::string text_or_default(const SectionReader& r, const char* key) {
    const json* v = r.value(key);
    return v != nullptr && v->is_string() ? v->get<std::string>() : r.default_text(key);
}

}  // namespace

json build_receipts(Build& b, std::string_view fallback_company_name) {
    const SectionReader r(section_of(b.input, "receipts"), b.defaults.at("receipts"));
    json out = json::object();
    for (const char* key : {"autoOpenAfterPayment", "autoPrintAfterPayment", "showCashier", "showCustomer",
                            "showCustomerAddress", "showSku", "showTaxBreakdown"})
        out[key] = r.flag(key);

    std::string name = trim(text_or_default(r, "businessDisplayName"));
    if (name.empty()) {
        std::string company(fallback_company_name);
        if (auto it = b.input.find("companyName"); it != b.input.end() && it->is_string())
            company = it->get<std::string>();
        name = trim(company);
    }
    out["businessDisplayName"] = name.empty() ? std::string(fallback_company_name) : name;

    out["footerText"] = text_or_default(r, "footerText");
    out["headerText"] = text_or_default(r, "headerText");
    const json* layout = r.value("layout");
    out["layout"] = layout != nullptr && layout->is_string() &&
                            is_one_of(layout->get_ref<const std::string&>(), {"compact", "detailed"})
                        ? *layout
                        : json("detailed");
    out["printWidth"] = r.choice("printWidth", {"thermal_80mm", "a4"});
    return out;
}

json build_tax(Build& b) {
    const SectionReader r(section_of(b.input, "tax"), b.defaults.at("tax"));
    json out = json::object();
    out["deliveryFeeTaxed"] = r.flag("deliveryFeeTaxed");
    out["enabled"] = r.flag("enabled");
    const std::string label = trim(text_or_default(r, "label"));
    out["label"] = label.empty() ? r.default_text("label") : label;
    out["mode"] = r.choice("mode", {"disabled", "exclusive", "inclusive"});
    out["ratePercent"] = r.clamped("ratePercent", 0, 100);
    out["registrationNumber"] = text_or_default(r, "registrationNumber");
    out["rounding"] = r.choice("rounding", {"up", "down", "nearest"});
    return out;
}

}  // namespace orvik_core::settings
