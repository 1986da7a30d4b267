#include "orvik_native/codec/entity_encoder.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace orvik_native::codec {

nlohmann::ordered_json checkedRow(nlohmann::ordered_json row, std::string_view className) {
    if (!row.is_object()) {
        throw EncodeTypeError(std::string(className) + ".toJson gave " + row.type_name() +
                              " where a map of text to JSON value was expected.");
    }
    return row;
}

}  // namespace orvik_native::codec
