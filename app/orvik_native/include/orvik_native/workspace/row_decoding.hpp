#pragma once
// Decoding the core's row answers with an entity codec: a list is a JSON array
// of row objects decoded in the core's order; any malformed element fails the
// whole list, so nothing is returned in part.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_native/codec/entity_codec.hpp"
#include "orvik_native/codec/flat_rows.hpp"

namespace orvik_native::workspace {

inline constexpr const char* kRowListNotArray = "a row list must be a JSON array";
inline constexpr const char* kRowNotObject = "a row must be a JSON object";

// The answer text as JSON; a text that is not JSON fails with the parser's message.
nlohmann::json parseAnswer(std::string_view text);
// The answer as a JSON object, else kRowNotObject.
nlohmann::json parseObjectAnswer(std::string_view text);

template <class T>
std::vector<T> decodeRows(const codec::EntityCodec<T>& codec, std::string_view text) {
    // The core's lists are flat rows: read them without a JSON tree when the
    // text allows; anything else takes the general road below.
    if (codec.fromFlat != nullptr) {
        std::vector<T> rows;
        // Every row opens a brace, so this is enough room (rarely much more):
        // growing a list of ten thousand rows would move them all several times.
        rows.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '{')));
        if (codec::forEachFlatRow(text, [&](const codec::FlatRow& row) { rows.push_back(codec.fromFlat(row)); }))
            return rows;
    }
    const nlohmann::json parsed = parseAnswer(text);
    if (!parsed.is_array()) throw std::runtime_error(kRowListNotArray);
    std::vector<T> rows;
    rows.reserve(parsed.size());
    for (const auto& row : parsed) {
        if (!row.is_object()) throw std::runtime_error(kRowNotObject);
        rows.push_back(codec.fromJson(row));
    }
    return rows;
}

template <class T>
T decodeRow(const codec::EntityCodec<T>& codec, std::string_view text) {
    return codec.fromJson(parseObjectAnswer(text));
}

}  // namespace orvik_native::workspace
