// The online ordering section.

#include "orvik_core/text/slug.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "settings/settings_sections.hpp"

namespace orvik_core::settings {

namespace {

// Letters, digits and "-", other runs as one "-"; no "-" at either end, 64 characters at most.
std::string normalized_slug(const std::string& label) {
    std::string slug = text::make_slug(label, '-', "-");
    const auto first = slug.find_first_not_of('-');
    if (first == std::string::npos) return "";
    slug = slug.substr(first, slug.find_last_not_of('-') - first + 1);
    return slug.substr(0, 64);
}

json trimmed_or_null(const json* v) {
    if (v == nullptr || !v->is_string()) return nullptr;
    const std::string t = trim(v->get_ref<const std::string&>());
    return t.empty() ? json(nullptr) : json(t);
}

}  // namespace

json default_online_ordering() {
    return {{"allowDelivery", false},     {"allowTakeaway", true},
            {"checkoutMode", "inquiry"},  {"defaultFulfillment", "takeaway"},
            {"deliveryFlatFee", 0},       {"enabled", false},
            {"mode", "retail"},           {"paymentBusinessId", nullptr},
            {"paymentWalletId", nullptr}, {"slug", ""},
            {"updatedAt", nullptr}};
}

json build_online_ordering(Build& b) {
    const SectionReader r(section_of(b.input, "onlineOrdering"), b.defaults.at("onlineOrdering"));
    json out = json::object();
    const bool delivery = r.flag("allowDelivery");
    const bool takeaway = delivery ? r.flag("allowTakeaway") : true;
    out["allowDelivery"] = delivery;
    out["allowTakeaway"] = takeaway;
    std::string preselected;
    if (delivery && !takeaway) {
        preselected = "delivery";
    } else {
        preselected = r.choice("defaultFulfillment", {"takeaway", "delivery"});
        if (preselected == "delivery" && !delivery) preselected = "takeaway";
    }
    out["defaultFulfillment"] = preselected;
    out["checkoutMode"] = r.choice("checkoutMode", {"payment_required", "inquiry"});
    const double fee = r.number("deliveryFlatFee").value_or(r.default_number("deliveryFlatFee"));
    out["deliveryFlatFee"] = js_number_value(fee < 0 ? 0.0 : fee);
    out["enabled"] = r.flag("enabled");
    out["mode"] = r.choice("mode", {"restaurant", "retail"});
    out["paymentBusinessId"] = trimmed_or_null(r.value("paymentBusinessId"));
    out["paymentWalletId"] = trimmed_or_null(r.value("paymentWalletId"));
    const std::string& default_slug = r.default_text("slug");
    const json* slug = r.value("slug");
    const std::string made =
        normalized_slug(slug != nullptr && slug->is_string() ? slug->get<std::string>() : default_slug);
    out["slug"] = made.empty() ? default_slug : made;
    const json* updated = r.value("updatedAt");
    out["updatedAt"] =
        updated != nullptr && updated->is_string() && !trim(updated->get_ref<const std::string&>()).empty()
            ? *updated
            : json(nullptr);
    return out;
}

void finish_online_ordering(Build& b) {
    const json* section = section_of(b.input, "onlineOrdering");
    if (section == nullptr || !section->contains("takingOrders")) return;
    const json& v = section->at("takingOrders");
    b.output["onlineOrdering"]["takingOrders"] = v.is_boolean() ? v.get<bool>() : true;
}

}  // namespace orvik_core::settings
