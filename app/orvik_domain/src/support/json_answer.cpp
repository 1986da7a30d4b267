#include "support/json_answer.hpp"

#include <cmath>
#include <stdexcept>

namespace orvik_domain::support {

nlohmann::json decodeObject(const std::string& text) {
    nlohmann::json value = nlohmann::json::parse(text);
    if (!value.is_object()) throw std::invalid_argument("The rule answer is not a JSON object.");
    return value;
}

std::vector<nlohmann::json> decodeObjectList(const std::string& text) {
    nlohmann::json value = nlohmann::json::parse(text);
    if (!value.is_array()) throw std::invalid_argument("The rule answer is not a JSON list.");
    std::vector<nlohmann::json> out;
    out.reserve(value.size());
    for (nlohmann::json& element : value) {
        if (!element.is_object())
            throw std::invalid_argument("The rule answer holds an element that is not an object.");
        out.push_back(std::move(element));
    }
    return out;
}

std::string encodeList(const std::vector<nlohmann::json>& values) {
    nlohmann::json list = nlohmann::json::array();
    for (const nlohmann::json& value : values) list.push_back(value);
    return list.dump();
}

std::string numberText(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("A quantity that is not a finite number cannot be sent.");
    return nlohmann::json(value).dump();
}

}  // namespace orvik_domain::support
