#include "orvik_common/json/json_parse.hpp"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace orvik_common::json {

namespace {

using nlohmann::json;

// Splits "[json.exception.parse_error.101] parse error ..." into its tag and the message.
ParseError reader_error(const json::exception& e) {
    std::string_view text = e.what();
    std::string tag;
    if (text.starts_with("[json.exception.")) {
        const auto end = text.find("] ");
        if (end != std::string_view::npos) {
            tag = std::string(text.substr(0, end + 2));
            text.remove_prefix(end + 2);
        }
    }
    return ParseError(std::move(tag), std::string(text));
}

json parse_unique(std::string_view text) {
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

}  // namespace

ParseError::ParseError(std::string tag, const std::string& message)
    : std::runtime_error(message), tag_(std::move(tag)) {}

RepeatedKey::RepeatedKey(std::string key) : ParseError({}, "duplicate field `" + key + "`"), key_(std::move(key)) {}

nlohmann::json parse(std::string_view text, Keys keys) {
    try {
        return keys == Keys::Unique ? parse_unique(text) : json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        throw reader_error(e);
    }
}

}  // namespace orvik_common::json
