// The developer, discounts and documents sections.

#include <algorithm>
#include <cmath>
#include <set>

#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "settings/settings_sections.hpp"

namespace orvik_core::settings {

json normalize_discount_preset(const json* entry, const PresetFallback& fallback) {
    const auto trimmed_or = [](const std::string& text, const std::string& fallback_text) {
        std::string t = trim(text);
        return t.empty() ? fallback_text : t;
    };
    json out = json::object();
    if (entry != nullptr && entry->is_object()) {
        const bool amount = entry->contains("type") && (*entry)["type"] == "amount";
        const double high = amount ? 999999999.0 : 100.0;
        out["type"] = amount ? "amount" : "percent";
        auto id = entry->find("id");
        out["id"] =
            trimmed_or(id != entry->end() && id->is_string() ? id->get<std::string>() : fallback.id, fallback.id);
        auto label = entry->find("label");
        out["label"] = trimmed_or(
            label != entry->end() && label->is_string() ? label->get<std::string>() : fallback.label, fallback.label);
        auto value = entry->find("value");
        double x = value != entry->end() ? text::js_to_number(*value, std::nan("")) : std::nan("");
        if (!std::isfinite(x)) x = fallback.value;
        out["value"] = js_number_value(std::fmin(std::fmax(x, 0.0), high));
        auto active = entry->find("isActive");
        out["isActive"] = active != entry->end() && active->is_boolean() ? active->get<bool>() : fallback.is_active;
        return out;
    }
    out["id"] = trimmed_or(fallback.id, fallback.id);
    out["label"] = trimmed_or(fallback.label, fallback.label);
    out["type"] = "percent";
    out["value"] = js_number_value(std::fmin(std::fmax(fallback.value, 0.0), 100.0));
    out["isActive"] = fallback.is_active;
    return out;
}

namespace {

bool is_built_in_template(std::string_view id) {
    return is_one_of(id, {"bold", "modern", "classic", "minimal", "frappe:basic", "frappe:minimal", "frappe:business"});
}

json preset(const char* id, const char* label, int value) {
    return {{"id", id}, {"label", label}, {"type", "percent"}, {"value", value}, {"isActive", true}};
}

// The accepted custom templates of an input documents section.
json custom_templates(const json* section) {
    json accepted = json::array();
    if (section == nullptr) return accepted;
    auto list = section->find("customTemplates");
    if (list == section->end() || !list->is_array()) return accepted;
    std::set<std::string> ids;
    std::size_t examined = 0;
    for (const json& entry : *list) {
        if (examined++ == 100) break;
        if (!entry.is_object()) continue;
        auto id = entry.find("id");
        auto name = entry.find("name");
        auto kind = entry.find("kind");
        auto source = entry.find("source");
        if (id == entry.end() || name == entry.end() || kind == entry.end() || source == entry.end()) continue;
        if (!id->is_string() || !name->is_string() || !kind->is_string() || !source->is_string()) continue;
        const auto& id_text = id->get_ref<const std::string&>();
        const auto& name_text = name->get_ref<const std::string&>();
        const auto& source_text = source->get_ref<const std::string&>();
        if (id_text.size() < 7 || id_text.size() > 100 || id_text.rfind("custom:", 0) != 0) continue;
        const std::string trimmed_name = text::trim_white_space(name_text);
        if (trimmed_name.empty()) continue;
        if (source_text.size() > 256000) continue;
        if (text::code_point_length(name_text) > 80) continue;
        if (!is_one_of(kind->get_ref<const std::string&>(), {"quote", "invoice", "salesOrder", "purchaseOrder"}))
            continue;
        if (ids.count(id_text) != 0) continue;
        const json parsed = json::parse(source_text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) continue;
        ids.insert(id_text);
        accepted.push_back({{"id", id_text}, {"kind", *kind}, {"name", trimmed_name}, {"source", source_text}});
    }
    return accepted;
}

}  // namespace

json default_developer() { return {{"databaseToolsEnabled", false}}; }

json default_discounts() {
    return {{"allowCustom", true},
            {"customTypes", {"amount", "percent"}},
            {"maxCustomAmount", nullptr},
            {"maxCustomPercent", 20},
            {"presets",
             json::array({preset("disc-5", "5%", 5), preset("disc-10", "10%", 10), preset("disc-20", "20%", 20)})},
            {"requireReasonAbovePercent", 20}};
}

json default_documents() {
    return {{"defaultFreightAmount", 0},
            {"templates", {{"invoice", ""}, {"purchaseOrder", ""}, {"quote", ""}, {"salesOrder", ""}}}};
}

json build_developer(Build& b) {
    const SectionReader r(section_of(b.input, "developer"), b.defaults.at("developer"));
    return {{"databaseToolsEnabled", r.flag("databaseToolsEnabled")}};
}

json build_discounts(Build& b) {
    const SectionReader r(section_of(b.input, "discounts"), b.defaults.at("discounts"));
    json out = json::object();
    out["allowCustom"] = r.flag("allowCustom");

    const json& default_types = r.default_value("customTypes");
    if (!default_types.is_array()) fail_internal("default is a list");
    json types = json::array();
    if (const json* v = r.value("customTypes"); v != nullptr && v->is_array()) {
        for (const json& entry : *v) {
            if (!entry.is_string() || !is_one_of(entry.get_ref<const std::string&>(), {"amount", "percent"})) continue;
            if (std::find(types.begin(), types.end(), entry) == types.end()) types.push_back(entry);
        }
    }
    if (types.empty()) {
        for (const json& entry : default_types) {
            if (!entry.is_string()) fail_internal("default entry is a string");
            types.push_back(entry);
        }
    }
    out["customTypes"] = types;

    out["maxCustomAmount"] = nullptr;
    if (const json* v = r.value("maxCustomAmount")) {
        double x = text::js_to_number(*v, std::nan(""));
        if (!std::isfinite(x) || x < 0) x = 0;
        if (x != 0) out["maxCustomAmount"] = js_number_value(x);
    }
    out["maxCustomPercent"] = r.clamped("maxCustomPercent", 0, 100);
    out["requireReasonAbovePercent"] = r.clamped("requireReasonAbovePercent", 0, 100);

    const json& defaults = r.default_value("presets");
    if (!defaults.is_array()) fail_internal("default presets are a list");
    for (const json& d : defaults)
        if (!d.is_object()) fail_internal("default preset is an object");
    const json* input = r.value("presets");
    if (input == nullptr || !input->is_array()) {
        out["presets"] = defaults;
    } else {
        json presets = json::array();
        for (std::size_t i = 0; i < input->size(); ++i) {
            PresetFallback fallback;
            if (i < defaults.size()) {
                const json& d = defaults[i];
                fallback = {d.at("id").get<std::string>(), d.at("label").get<std::string>(),
                            d.at("value").get<double>(), d.at("isActive").get<bool>()};
            } else {
                fallback = {b.next_id(), "Discount", 0, true};
            }
            presets.push_back(normalize_discount_preset(&(*input)[i], fallback));
        }
        out["presets"] = presets;
    }
    return out;
}

json build_documents(Build& b) {
    const json* section = section_of(b.input, "documents");
    const SectionReader r(section, b.defaults.at("documents"));
    json out = json::object();
    double freight = r.number("defaultFreightAmount").value_or(r.default_number("defaultFreightAmount"));
    out["defaultFreightAmount"] = js_number_value(freight < 0 ? 0.0 : freight);

    const json customs = custom_templates(section);
    const json* choices = r.value("templates");
    json templates = json::object();
    for (const char* kind : {"invoice", "purchaseOrder", "quote", "salesOrder"}) {
        std::string chosen;
        if (choices != nullptr && choices->is_object()) {
            auto v = choices->find(kind);
            if (v != choices->end() && v->is_string()) {
                const auto& text = v->get_ref<const std::string&>();
                if (is_built_in_template(text)) {
                    chosen = text;
                } else {
                    for (const json& t : customs)
                        if (t["id"] == text && t["kind"] == kind) chosen = text;
                }
            }
        }
        templates[kind] = chosen;
    }
    out["templates"] = templates;
    return out;
}

void finish_documents(Build& b) {
    json& documents = b.output["documents"];
    if (!documents.is_object()) fail_internal("normalized documents is an object");
    const json* section = section_of(b.input, "documents");
    if (section != nullptr && section->contains("customTemplates"))
        documents["customTemplates"] = custom_templates(section);
    finish_design_library(b);
}

}  // namespace orvik_core::settings
