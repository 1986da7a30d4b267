#pragma once
// Reaches every generated entity class by its name, for tests that walk the
// whole family or take their cases from a table.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "orvik_native/codec/flat_rows.hpp"

#include "orvik_native/entities/entity_catalogue.hpp"

namespace orvik_native::entities::probe {

struct EntityProbe {
    const ClassInfo* info = nullptr;
    // fromJson then toJson; throws what fromJson throws.
    std::function<nlohmann::ordered_json(const nlohmann::json&)> decodeEncode;
    // The same through the fast list reader: the text is a list of one row.
    // Throws what the decoder throws; std::logic_error when the text is not flat.
    std::function<nlohmann::ordered_json(std::string_view)> flatDecodeEncode;
};

// Throws std::out_of_range for a name that is not an entity class.
const EntityProbe& entityProbe(std::string_view className);

// A row in which every field holds a value of its kind, optional ones too,
// each value distinct within the row.
nlohmann::json fullRow(const ClassInfo& info);

// JSON type as the codecs see it: integer and unsigned are one category.
std::string jsonCategory(const nlohmann::ordered_json& value);

}  // namespace orvik_native::entities::probe
