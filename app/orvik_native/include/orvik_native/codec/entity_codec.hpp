#pragma once
// Binds an entity class to its store table: the table name, the class's row
// decoder and the shared encoder. One constant per table; repositories hold
// references to those constants and never make codecs of their own.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace orvik_native::codec {

struct FlatRow;

template <class T>
struct EntityCodec {
    using Entity = T;
    std::string table;
    // Throws on the first field that breaks its kind; builds nothing then.
    T (*fromJson)(const nlohmann::json& row);
    // The row's own map, keys in field order.
    nlohmann::ordered_json (*toJson)(const T& entity);
    // The same decoder over a row of the fast list reader; null when the
    // class has none, and lists are then read through JSON.
    T (*fromFlat)(const FlatRow& row) = nullptr;
};

}  // namespace orvik_native::codec
