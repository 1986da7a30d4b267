// The modifier groups and loyalty sections.

#include <cmath>
#include <cstdint>

#include "orvik_common/json/json_fields.hpp"
#include "settings/settings_sections.hpp"

namespace orvik_core::settings {

using orvik_common::json::Fields;

namespace {

std::string trimmed_text(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? trim(it->get_ref<const std::string&>()) : "";
}

json option_records(const json& group) {
    json out = json::array();
    auto options = group.find("options");
    if (options == group.end() || !options->is_array()) return out;
    for (const json& o : *options) {
        if (!o.is_object()) continue;
        const std::string id = trimmed_text(o, "id");
        const std::string label = trimmed_text(o, "label");
        if (id.empty() || label.empty()) continue;
        auto delta = o.find("priceDelta");
        const double price_delta = number_in(delta != o.end() ? &*delta : nullptr).value_or(0.0);
        out.push_back({{"id", id}, {"label", label}, {"priceDelta", js_number_value(price_delta)}});
    }
    return out;
}

}  // namespace

json default_modifiers() { return {{"groups", json::array()}}; }

json default_loyalty() {
    return {{"earnPercent", 0}, {"enabled", false}, {"minimumRedeemPoints", 0}, {"pointValue", 1}};
}

json build_modifiers(Build& b) {
    const SectionReader r(section_of(b.input, "modifiers"), b.defaults.at("modifiers"));
    json groups = json::array();
    if (const json* input = r.value("groups"); input != nullptr && input->is_array()) {
        for (const json& g : *input) {
            if (!g.is_object()) continue;
            const std::string id = trimmed_text(g, "id");
            const std::string name = trimmed_text(g, "name");
            if (id.empty() || name.empty()) continue;
            groups.push_back({{"id", id},
                              {"isActive", Fields(g).flag("isActive", true)},
                              {"multiSelect", Fields(g).flag("multiSelect", false)},
                              {"name", name},
                              {"options", option_records(g)},
                              {"required", Fields(g).flag("required", false)}});
        }
    }
    return {{"groups", groups}};
}

json build_loyalty(Build& b) {
    const SectionReader r(section_of(b.input, "loyalty"), b.defaults.at("loyalty"));
    json out = json::object();
    out["earnPercent"] = r.clamped("earnPercent", 0, 100);
    out["enabled"] = r.flag("enabled");
    const double points =
        std::floor(r.number("minimumRedeemPoints").value_or(r.default_number("minimumRedeemPoints")) + 0.5);
    std::int64_t whole =
        points >= 9223372036854775807.0 ? INT64_MAX : (points < 1 ? 0 : static_cast<std::int64_t>(points));
    out["minimumRedeemPoints"] = whole;
    const double value = r.number("pointValue").value_or(r.default_number("pointValue"));
    out["pointValue"] = js_number_value(value < 0 ? 0.0 : value);
    return out;
}

}  // namespace orvik_core::settings
