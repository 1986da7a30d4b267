#include "orvik_core/text/strict_json.hpp"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace orvik_core::text {

using nlohmann::json;

RepeatedKey::RepeatedKey(std::string key) : std::runtime_error("duplicate field `" + key + "`"), key_(std::move(key)) {}

json parse(std::string_view text) {
    std::vector<std::set<std::string>> open_objects;
    auto watch = [&open_objects](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            open_objects.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            if (!open_objects.empty()) open_objects.pop_back();
        } else if (event == json::parse_event_t::key && !open_objects.empty()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!open_objects.back().insert(key).second) throw RepeatedKey(key);
        }
        return true;
    };
    return json::parse(text.begin(), text.end(), watch);
}

}  // namespace orvik_core::text
