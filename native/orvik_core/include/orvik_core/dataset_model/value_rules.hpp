#pragma once
// The value rules of the business dataset: how each kind of field is read
// from any JSON value and written back. Reading is lenient (any value, never
// a failure, a fixed default for what cannot be used); writing is strict
// (every required key, absent optional values left out, never null but for a
// number that is not finite).
//
// A record lists its fields once, in reading order, in a static template
//   template <class Self, class Visit> static void fields(Self& self, Visit&& visit)
// calling visit("key", self.member) per key; read_record and write_record walk
// that list. The C++ type of a member is its kind:
//   text std::string             optional text std::optional<std::string>
//   number double                optional number std::optional<double>
//   flag bool                    optional flag std::optional<bool>
//   text list std::vector<std::string>, optional text list std::optional<...>
//   object JsonObject            optional object std::optional<JsonObject>
//   record X, optional record std::optional<X>, record list std::vector<X>,
//   optional record list std::optional<std::vector<X>>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orvik_core::dataset_model {

// A JSON object held whole; always an object.
struct JsonObject {
    nlohmann::json value = nlohmann::json::object();

    bool operator==(const JsonObject&) const = default;
};

// A string's characters; anything else the empty text.
std::string read_string(const nlohmann::json& value);
// A decimal number read from text after trimming Unicode white space, with
// the words inf, infinity and nan in any case; none for anything else.
std::optional<double> read_decimal_text(std::string_view text);

// The default of the kind for a value it cannot use.
void read_value(const nlohmann::json& value, std::string& out);
void read_value(const nlohmann::json& value, std::optional<std::string>& out);
void read_value(const nlohmann::json& value, double& out);
void read_value(const nlohmann::json& value, std::optional<double>& out);
void read_value(const nlohmann::json& value, bool& out);
void read_value(const nlohmann::json& value, std::optional<bool>& out);
void read_value(const nlohmann::json& value, std::vector<std::string>& out);
void read_value(const nlohmann::json& value, std::optional<std::vector<std::string>>& out);
void read_value(const nlohmann::json& value, JsonObject& out);
void read_value(const nlohmann::json& value, std::optional<JsonObject>& out);

nlohmann::json write_value(const std::string& value);
nlohmann::json write_value(double value);
nlohmann::json write_value(bool value);
nlohmann::json write_value(const std::vector<std::string>& value);
nlohmann::json write_value(const JsonObject& value);

template <class Record>
concept DatasetRecord = requires(const nlohmann::json& value, const Record& record) {
    { Record::from_json(value) } -> std::same_as<Record>;
    { record.to_json() } -> std::same_as<nlohmann::json>;
};

template <DatasetRecord Record>
void read_value(const nlohmann::json& value, Record& out) {
    out = Record::from_json(value);
}
template <DatasetRecord Record>
void read_value(const nlohmann::json& value, std::optional<Record>& out) {
    out = value.is_object() ? std::optional<Record>(Record::from_json(value)) : std::nullopt;
}
template <DatasetRecord Record>
void read_value(const nlohmann::json& value, std::vector<Record>& out) {
    out.clear();
    if (!value.is_array()) return;
    out.reserve(value.size());
    for (const nlohmann::json& element : value) out.push_back(Record::from_json(element));
}
template <DatasetRecord Record>
void read_value(const nlohmann::json& value, std::optional<std::vector<Record>>& out) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    out.emplace();
    read_value(value, *out);
}

template <DatasetRecord Record>
nlohmann::json write_value(const Record& value) {
    return value.to_json();
}
template <DatasetRecord Record>
nlohmann::json write_value(const std::vector<Record>& value) {
    nlohmann::json array = nlohmann::json::array();
    for (const Record& record : value) array.push_back(record.to_json());
    return array;
}

// The value under key, or null when the object lacks it or is no object.
const nlohmann::json& member(const nlohmann::json& object, std::string_view key);

template <class Record>
Record read_record(const nlohmann::json& value) {
    Record record;
    Record::fields(record, [&](std::string_view key, auto& field) { read_value(member(value, key), field); });
    return record;
}

template <class Record>
nlohmann::json write_record(const Record& record) {
    nlohmann::json object = nlohmann::json::object();
    Record::fields(record, [&](std::string_view key, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (requires {
                          field.has_value();
                          typename Field::value_type;
                      }) {
            if (field.has_value()) object[std::string(key)] = write_value(*field);
        } else {
            object[std::string(key)] = write_value(field);
        }
    });
    return object;
}

}  // namespace orvik_core::dataset_model

// The common record fields, first in most records.
#define ORVIK_DATASET_BASE_MEMBERS \
    std::string id;                \
    std::string companyId;         \
    std::string createdAt;         \
    std::string updatedAt;         \
    double version = 0;            \
    std::optional<std::string> deletedAt;

#define ORVIK_DATASET_BASE_FIELDS(self, visit) \
    visit("id", self.id);                      \
    visit("companyId", self.companyId);        \
    visit("createdAt", self.createdAt);        \
    visit("updatedAt", self.updatedAt);        \
    visit("version", self.version);            \
    visit("deletedAt", self.deletedAt);

// Reader, writer and value equality of a record.
#define ORVIK_DATASET_RECORD(Record)                      \
    static Record from_json(const nlohmann::json& value); \
    nlohmann::json to_json() const;                       \
    bool operator==(const Record&) const = default;

#define ORVIK_DATASET_RECORD_IO(Record)                                                          \
    Record Record::from_json(const nlohmann::json& value) { return read_record<Record>(value); } \
    nlohmann::json Record::to_json() const { return write_record(*this); }
