#include "orvik_native/workspace/row_decoding.hpp"

#include <stdexcept>

#include "orvik_common/json/json_parse.hpp"

namespace orvik_native::workspace {

nlohmann::json parseAnswer(std::string_view text) {
    try {
        return orvik_common::json::parse(text);
    } catch (const orvik_common::json::ParseError& error) {
        throw std::runtime_error(error.reader_text());
    }
}

nlohmann::json parseObjectAnswer(std::string_view text) {
    nlohmann::json parsed = parseAnswer(text);
    if (!parsed.is_object()) throw std::runtime_error(kRowNotObject);
    return parsed;
}

}  // namespace orvik_native::workspace
