// The hardware section with its older printer keys, and the region section.

#include <algorithm>
#include <cmath>

#include "orvik_core/settings/country_profile.hpp"
#include "settings/settings_sections.hpp"

namespace orvik_core::settings {

namespace {

int port(const SectionReader& r, const char* key) {
    const double fallback = r.default_number(key);
    const double x = r.number(key).value_or(fallback);
    const double n = std::floor(x + 0.5);
    if (n >= 1 && n <= 65535) return static_cast<int>(n);
    return static_cast<int>(fallback);
}

std::string trimmed_text_or(const json* v, const std::string& fallback) {
    return trim(v != nullptr && v->is_string() ? v->get_ref<const std::string&>() : fallback);
}

bool is_scale_prefix(const std::string& text) {
    if (text.empty() || text.size() > 3) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

json default_hardware() {
    return {{"drawerPin", 2},
            {"kitchenPrinterHost", ""},
            {"kitchenPrinterPort", 9100},
            {"openDrawerOnCashSale", false},
            {"receiptColumns", 32},
            {"receiptPrinterHost", ""},
            {"receiptPrinterPort", 9100},
            {"weightBarcodeMode", "price"},
            {"weightBarcodePrefixes", {"20", "21", "22"}},
            {"weightBarcodesEnabled", false}};
}

json build_hardware(Build& b) {
    const SectionReader r(section_of(b.input, "hardware"), b.defaults.at("hardware"));
    json out = json::object();
    const json* pin = r.value("drawerPin");
    out["drawerPin"] = pin != nullptr && pin->is_number() && pin->get<double>() == 5 ? 5 : 2;
    out["kitchenPrinterHost"] = trimmed_text_or(r.value("kitchenPrinterHost"), r.default_text("kitchenPrinterHost"));
    out["kitchenPrinterPort"] = port(r, "kitchenPrinterPort");
    out["openDrawerOnCashSale"] = r.flag("openDrawerOnCashSale");
    double columns = r.number("receiptColumns").value_or(r.default_number("receiptColumns"));
    out["receiptColumns"] = static_cast<int>(std::floor(std::fmin(std::fmax(columns, 24.0), 64.0) + 0.5));
    out["receiptPrinterHost"] = trimmed_text_or(r.value("receiptPrinterHost"), r.default_text("receiptPrinterHost"));
    out["receiptPrinterPort"] = port(r, "receiptPrinterPort");
    const json* mode = r.value("weightBarcodeMode");
    out["weightBarcodeMode"] = mode != nullptr && *mode == "weight" ? "weight" : "price";

    const json& default_prefixes = r.default_value("weightBarcodePrefixes");
    if (!default_prefixes.is_array()) fail_internal("default is a list");
    if (const json* given = r.value("weightBarcodePrefixes"); given != nullptr && given->is_array()) {
        json prefixes = json::array();
        for (const json& e : *given) {
            if (!e.is_string()) continue;
            const std::string t = trim(e.get_ref<const std::string&>());
            if (!is_scale_prefix(t) || std::find(prefixes.begin(), prefixes.end(), t) != prefixes.end()) continue;
            prefixes.push_back(t);
        }
        out["weightBarcodePrefixes"] = prefixes;
    } else {
        for (const json& e : default_prefixes)
            if (!e.is_string()) fail_internal("default entry is a string");
        out["weightBarcodePrefixes"] = default_prefixes;
    }
    out["weightBarcodesEnabled"] = r.flag("weightBarcodesEnabled");
    return out;
}

void finish_hardware(Build& b) {
    json& hardware = b.output["hardware"];
    if (!hardware.is_object()) fail_internal("normalized hardware is an object");
    const json* section = section_of(b.input, "hardware");
    if (section == nullptr) return;
    for (const char* key :
         {"kitchenPrinterBleCharacteristic", "kitchenPrinterBleId", "kitchenPrinterBleName", "kitchenPrinterBleService",
          "receiptPrinterBleCharacteristic", "receiptPrinterBleId", "receiptPrinterBleName", "receiptPrinterBleService",
          "kitchenPrinterWindowsName", "receiptPrinterWindowsName"}) {
        auto it = section->find(key);
        if (it != section->end()) hardware[key] = it->is_string() ? trim(it->get_ref<const std::string&>()) : "";
    }
    for (const char* key : {"kitchenPrinterBleWithResponse", "receiptPrinterBleWithResponse"}) {
        auto it = section->find(key);
        if (it != section->end()) hardware[key] = it->is_boolean() ? it->get<bool>() : true;
    }
    for (const char* key : {"kitchenPrinterTransport", "receiptPrinterTransport"}) {
        auto it = section->find(key);
        if (it == section->end()) continue;
        hardware[key] = (*it == "windows" || *it == "bluetooth") ? *it : json("network");
    }
}

void finish_region(Build& b) {
    const json* region = section_of(b.input, "region");
    if (region == nullptr) return;
    std::string country = "TZ";
    if (auto it = region->find("country"); it != region->end() && it->is_string()) {
        const std::string t = trim(it->get_ref<const std::string&>());
        if (find_country_profile(t)) country = t;
    }
    std::string calling = country_profile(country).calling_code;
    if (auto it = region->find("phoneCallingCode"); it != region->end() && it->is_string())
        if (auto code = normalize_calling_code(it->get_ref<const std::string&>())) calling = *code;
    b.output["region"] = {{"country", country}, {"phoneCallingCode", calling}};
}

}  // namespace orvik_core::settings
