#include "orvik_native/workspace/row_decoding.hpp"

#include <stdexcept>

namespace orvik_native::workspace {

nlohmann::json parseAnswer(std::string_view text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error(error.what());
    }
}

nlohmann::json parseObjectAnswer(std::string_view text) {
    nlohmann::json parsed = parseAnswer(text);
    if (!parsed.is_object()) throw std::runtime_error(kRowNotObject);
    return parsed;
}

}  // namespace orvik_native::workspace
