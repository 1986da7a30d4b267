#include "codec/row_writer.hpp"

namespace orvik_native::codec {

RowWriter::RowWriter(std::size_t fields) : row_(nlohmann::ordered_json::object()) {
    row_.get_ref<nlohmann::ordered_json::object_t&>().reserve(fields);
}

void RowWriter::put(std::string_view key, nlohmann::ordered_json value) {
    row_.get_ref<nlohmann::ordered_json::object_t&>().emplace_back(std::string(key), std::move(value));
}

void RowWriter::add(std::string_view key, const std::string& value) { put(key, value); }
void RowWriter::add(std::string_view key, std::int64_t value) { put(key, value); }
void RowWriter::add(std::string_view key, double value) { put(key, value); }
void RowWriter::add(std::string_view key, bool value) { put(key, value); }
void RowWriter::add(std::string_view key, const std::optional<std::string>& value) {
    put(key, value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json());
}
void RowWriter::add(std::string_view key, const std::optional<std::int64_t>& value) {
    put(key, value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json());
}
void RowWriter::add(std::string_view key, const std::optional<double>& value) {
    put(key, value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json());
}
void RowWriter::add(std::string_view key, const std::optional<bool>& value) {
    put(key, value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json());
}

}  // namespace orvik_native::codec
