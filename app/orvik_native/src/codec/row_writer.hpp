#pragma once
// Builds an entity's toJson() map: one entry per field, in field order, a
// null for every absent value. Keys are unique by construction, so entries
// are appended without a lookup. One method per kind: see field_hash.hpp.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_native::codec {

class RowWriter {
  public:
    explicit RowWriter(std::size_t fields);

    void text(std::string_view key, const std::string& value);
    void integer(std::string_view key, std::int64_t value);
    void real(std::string_view key, double value);
    void boolean(std::string_view key, bool value);
    void optionalText(std::string_view key, const std::optional<std::string>& value);
    void optionalInteger(std::string_view key, const std::optional<std::int64_t>& value);
    void optionalReal(std::string_view key, const std::optional<double>& value);
    void optionalBoolean(std::string_view key, const std::optional<bool>& value);

    nlohmann::ordered_json take() { return std::move(row_); }

  private:
    void put(std::string_view key, nlohmann::ordered_json value);

    nlohmann::ordered_json row_;
};

}  // namespace orvik_native::codec
