#include "settings/printing_settings.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::settings {

using orvik_common::json::Fields;

using nlohmann::json;

namespace {

constexpr const char* kRoles[] = {"receipt", "kitchen", "office", "store", "label"};

bool id_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == ':' || c == '_';
}

std::optional<json> choice(const json* value, std::initializer_list<std::string_view> choices) {
    if (value == nullptr || !value->is_string()) return std::nullopt;
    for (auto c : choices)
        if (value->get_ref<const std::string&>() == c) return *value;
    return std::nullopt;
}

json choice_or(const json* value, std::initializer_list<std::string_view> choices, const char* fallback) {
    return choice(value, choices).value_or(json(fallback));
}

std::optional<json> whole(const json* value, std::int64_t lo, std::int64_t hi) {
    if (value == nullptr || !value->is_number()) return std::nullopt;
    const double r = std::round(value->get<double>());
    std::int64_t n;
    if (std::isnan(r)) {
        n = 0;
    } else if (r >= 9223372036854775807.0) {
        n = INT64_MAX;
    } else if (r <= -9223372036854775808.0) {
        n = INT64_MIN;
    } else {
        n = static_cast<std::int64_t>(r);
    }
    return std::clamp(n, lo, hi);
}

std::optional<json> flag(const json* value) {
    if (value == nullptr || !value->is_boolean()) return std::nullopt;
    return *value;
}

std::optional<json> as_json(const std::optional<std::string>& text_value) {
    if (!text_value) return std::nullopt;
    return json(*text_value);
}

json known_printer_or_null(const json* value, const std::set<std::string, std::less<>>& printer_ids) {
    auto v = id(value, 64);
    return v && printer_ids.count(*v) != 0 ? json(*v) : json(nullptr);
}

json printer_record(const json& p, const std::string& printer_id, const std::string& name) {
    json out = json::object();
    out["id"] = printer_id;
    out["name"] = name;
    insert_some(out, "model", as_json(text(Fields(p).find("model"), 80)));
    out["kind"] = choice_or(Fields(p).find("kind"), {"thermal", "page", "label"}, "thermal");
    insert_some(out, "paper", choice(Fields(p).find("paper"), {"58mm", "80mm", "a4", "a5", "letter", "label"}));
    insert_some(out, "columns", whole(Fields(p).find("columns"), 24, 64));
    out["transport"] =
        choice_or(Fields(p).find("transport"), {"network", "bluetooth", "windows", "system", "builtin"}, "network");
    insert_some(out, "host", as_json(text(Fields(p).find("host"), 255)));
    insert_some(out, "bleId", as_json(text(Fields(p).find("bleId"), 128)));
    insert_some(out, "bleName", as_json(text(Fields(p).find("bleName"), 80)));
    insert_some(out, "bleService", as_json(text(Fields(p).find("bleService"), 64)));
    insert_some(out, "bleCharacteristic", as_json(text(Fields(p).find("bleCharacteristic"), 64)));
    insert_some(out, "windowsName", as_json(text(Fields(p).find("windowsName"), 255)));
    insert_some(out, "systemName", as_json(text(Fields(p).find("systemName"), 255)));
    insert_some(out, "reach", as_json(text(Fields(p).find("reach"), 128)));
    insert_some(out, "stripCheckedAt", as_json(text(Fields(p).find("stripCheckedAt"), 40)));
    insert_some(out, "port", whole(Fields(p).find("port"), 1, 65535));
    insert_some(out, "bleChunk", whole(Fields(p).find("bleChunk"), 20, 512));
    insert_some(out, "bleWithResponse", flag(Fields(p).find("bleWithResponse")));
    insert_some(out, "drawer", flag(Fields(p).find("drawer")));
    insert_some(out, "darknessCommandRefused", flag(Fields(p).find("darknessCommandRefused")));
    if (const json* pin = Fields(p).find("drawerPin"); pin != nullptr && pin->is_number())
        out["drawerPin"] = std::round(pin->get<double>()) >= 5 ? 5 : 2;
    insert_some(out, "backup", as_json(id(Fields(p).find("backup"), 64)));
    insert_some(out, "darkness", choice(Fields(p).find("darkness"), {"light", "normal", "dark", "darkest"}));
    insert_some(out, "darknessMethod",
                choice(Fields(p).find("darknessMethod"),
                       {"device", "software", "printer:epson", "printer:dc2", "printer:sunmi"}));
    insert_some(out, "printAs", choice(Fields(p).find("printAs"), {"auto", "text", "picture"}));
    insert_some(out, "font", choice(Fields(p).find("font"), {"printer", "thermal-mono", "thermal-sans"}));
    return out;
}

json conditions_record(const json* when) {
    json out = json::object();
    if (when == nullptr || !when->is_object()) return out;
    for (const char* key : {"orderTypes", "payments", "stations", "categories", "locations", "tills"}) {
        json list = id_list(Fields(*when).find(key), 64);
        if (!list.empty()) out[key] = std::move(list);
    }
    insert_some(out, "customer", choice(Fields(*when).find("customer"), {"walkin", "named", "account"}));
    if (const json* min = Fields(*when).find("minAmount"); min != nullptr && min->is_number()) {
        const double v = min->get<double>();
        if (v > 0) out["minAmount"] = std::fmin(v, 1e15);
    }
    return out;
}

json rule_record(const json& r, const std::string& rule_id, const std::string& moment) {
    json out = json::object();
    out["id"] = rule_id;
    out["moment"] = moment;
    insert_some(out, "document", as_json(id(Fields(r).find("document"), 40)));
    insert_some(out, "design", as_json(id(Fields(r).find("design"), 100)));
    insert_some(out, "mode", choice(Fields(r).find("mode"), {"auto", "ask", "off", "asked"}));
    insert_some(out, "target", as_json(text(Fields(r).find("target"), 80)));
    insert_some(out, "copies", whole(Fields(r).find("copies"), 1, 5));
    if (r.contains("when")) out["when"] = conditions_record(Fields(r).find("when"));
    if (const json* failure = Fields(r).find("onFailure"); failure != nullptr && failure->is_object()) {
        json policy = json::object();
        for (const char* key : {"backup", "queue", "notify"})
            insert_some(policy, key, flag(Fields(*failure).find(key)));
        out["onFailure"] = policy;
    }
    insert_some(out, "removed", flag(Fields(r).find("removed")));
    return out;
}

}  // namespace

std::optional<std::string> id(const json* value, std::size_t max_chars) {
    if (value == nullptr || !value->is_string()) return std::nullopt;
    const std::string t = text::trim_white_space(value->get_ref<const std::string&>());
    if (t.empty() || t.size() > max_chars) return std::nullopt;
    for (char c : t)
        if (!id_char(c)) return std::nullopt;
    return t;
}

std::optional<std::string> text(const json* value, std::size_t max_chars) {
    if (value == nullptr || !value->is_string()) return std::nullopt;
    const std::string t = text::trim_white_space(
        text::truncate_code_points(text::trim_white_space(value->get_ref<const std::string&>()), max_chars));
    if (t.empty()) return std::nullopt;
    return t;
}

json id_list(const json* value, std::size_t max_entries) {
    json out = json::array();
    if (value == nullptr || !value->is_array()) return out;
    for (const json& e : *value) {
        if (out.size() >= max_entries) break;
        auto v = id(&e, 128);
        if (!v) continue;
        if (std::find(out.begin(), out.end(), *v) == out.end()) out.push_back(*v);
    }
    return out;
}

void insert_some(json& object, std::string_view key, const std::optional<json>& value) {
    if (value) object[std::string(key)] = *value;
}

json normalize_roles(const json* value, const std::set<std::string, std::less<>>& printer_ids) {
    json out = json::object();
    if (value == nullptr || !value->is_object()) return out;
    for (const char* role : kRoles) {
        auto v = id(Fields(*value).find(role), 64);
        if (v && printer_ids.count(*v) != 0) out[role] = *v;
    }
    return out;
}

std::optional<json> normalize_printing(const json* value) {
    if (value == nullptr || !value->is_object()) return std::nullopt;
    const json& section = *value;

    json printers = json::array();
    std::set<std::string, std::less<>> printer_ids;
    if (const json* list = Fields(section).find("printers"); list != nullptr && list->is_array()) {
        for (const json& p : *list) {
            if (printers.size() >= 32) break;
            if (!p.is_object()) continue;
            auto printer_id = id(Fields(p).find("id"), 64);
            auto name = text(Fields(p).find("name"), 80);
            if (!printer_id || !name) continue;
            if (printer_ids.count(*printer_id) != 0) continue;
            printers.push_back(printer_record(p, *printer_id, *name));
            printer_ids.insert(*printer_id);
        }
    }
    for (json& p : printers) {
        auto backup = p.find("backup");
        if (backup == p.end()) continue;
        if (*backup == p["id"] || printer_ids.count(backup->get_ref<const std::string&>()) == 0) p.erase(backup);
    }

    json devices = json::object();
    if (const json* map = Fields(section).find("devices"); map != nullptr && map->is_object()) {
        for (auto it = map->begin(); it != map->end(); ++it) {
            if (devices.size() >= 64) break;
            const json key = it.key();
            auto device_id = id(&key, 128);
            if (!device_id || !it.value().is_object()) continue;
            json device = json::object();
            device["roles"] = normalize_roles(Fields(it.value()).find("roles"), printer_ids);
            insert_some(device, "name", as_json(text(Fields(it.value()).find("name"), 80)));
            devices[*device_id] = std::move(device);
        }
    }

    json stations = json::array();
    std::set<std::string> station_ids;
    if (const json* list = Fields(section).find("stations"); list != nullptr && list->is_array()) {
        for (const json& s : *list) {
            if (stations.size() >= 32) break;
            if (!s.is_object()) continue;
            auto station_id = id(Fields(s).find("id"), 64);
            auto name = text(Fields(s).find("name"), 40);
            if (!station_id || !name || station_ids.count(*station_id) != 0) continue;
            station_ids.insert(*station_id);
            stations.push_back({{"id", *station_id},
                                {"name", *name},
                                {"categories", id_list(Fields(s).find("categories"), 200)},
                                {"printer", known_printer_or_null(Fields(s).find("printer"), printer_ids)},
                                {"backup", known_printer_or_null(Fields(s).find("backup"), printer_ids)}});
        }
    }

    json rules = json::array();
    std::set<std::string> rule_ids;
    if (const json* list = Fields(section).find("rules"); list != nullptr && list->is_array()) {
        for (const json& r : *list) {
            if (rules.size() >= 120) break;
            if (!r.is_object()) continue;
            auto rule_id = id(Fields(r).find("id"), 80);
            auto moment = id(Fields(r).find("moment"), 64);
            if (!rule_id || !moment || rule_ids.count(*rule_id) != 0) continue;
            rule_ids.insert(*rule_id);
            rules.push_back(rule_record(r, *rule_id, *moment));
        }
    }

    json out = json::object();
    out["version"] = 1;
    insert_some(out, "preset", choice(Fields(section).find("preset"), {"shop", "restaurant", "wholesale"}));
    insert_some(out, "kitchenSender", choice(Fields(section).find("kitchenSender"), {"device", "hub"}));
    out["printers"] = printers;
    out["roles"] = normalize_roles(Fields(section).find("roles"), printer_ids);
    out["devices"] = devices;
    out["stations"] = stations;
    out["rules"] = rules;
    return out;
}

}  // namespace orvik_core::settings
