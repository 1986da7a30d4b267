#pragma once
// The one encoder that every entity codec shares: it asks the entity for its
// own toJson() map and refuses an answer that is not a JSON object.

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string_view>

namespace orvik_native::codec {

// Thrown when an entity's own map is not an object of text keys.
class EncodeTypeError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Returns row when it is a JSON object; throws EncodeTypeError naming the class otherwise.
nlohmann::ordered_json checkedRow(nlohmann::ordered_json row, std::string_view className);

template <class T>
nlohmann::ordered_json encodeEntity(const T& entity) {
    return checkedRow(entity.toJson(), T::entityName);
}

}  // namespace orvik_native::codec
