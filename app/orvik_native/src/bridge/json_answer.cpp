#include "orvik_native/bridge/json_answer.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_parse.hpp"

namespace orvik_native::bridge {

namespace {

std::string answer_found_name(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return "a truth value";
    return "a number";
}

}  // namespace

void requireObject(const nlohmann::json& value, std::string_view what) {
    if (!value.is_object())
        throw AnswerTypeError(std::string(what) + " must be a JSON object, not " + answer_found_name(value) + ".");
}

nlohmann::json objectAnswer(std::string_view text, std::string_view what) {
    nlohmann::json value = orvik_common::json::parse(text);
    requireObject(value, what);
    return value;
}

std::vector<nlohmann::json> objectListAnswer(std::string_view text, std::string_view what) {
    nlohmann::json value = orvik_common::json::parse(text);
    if (!value.is_array())
        throw AnswerTypeError(std::string(what) + " must be an array of JSON objects, not " + answer_found_name(value) +
                              ".");
    std::vector<nlohmann::json> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_object())
            throw AnswerTypeError(std::string(what) + " must be an array of JSON objects; item " + std::to_string(i) +
                                  " is " + answer_found_name(value[i]) + ".");
        items.push_back(std::move(value[i]));
    }
    return items;
}

}  // namespace orvik_native::bridge
