#pragma once
// Builds an entity's toJson() map: one entry per field, in field order, a
// null for every absent value. Keys are unique by construction, so entries
// are appended without a lookup.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_native::codec {

class RowWriter {
  public:
    explicit RowWriter(std::size_t fields);

    void add(std::string_view key, const std::string& value);
    void add(std::string_view key, std::int64_t value);
    void add(std::string_view key, double value);
    void add(std::string_view key, bool value);
    void add(std::string_view key, const std::optional<std::string>& value);
    void add(std::string_view key, const std::optional<std::int64_t>& value);
    void add(std::string_view key, const std::optional<double>& value);
    void add(std::string_view key, const std::optional<bool>& value);

    nlohmann::ordered_json take() { return std::move(row_); }

  private:
    void put(std::string_view key, nlohmann::ordered_json value);

    nlohmann::ordered_json row_;
};

}  // namespace orvik_native::codec
