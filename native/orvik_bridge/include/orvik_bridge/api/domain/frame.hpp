#pragma once
// What every rule operation shares. The operations are plain functions named
// domain_*, grouped by topic in the headers beside this one. None opens a
// store, writes a file, touches the network or reads the clock; "now" is an
// argument where a rule needs it.
//
// Each operation belongs to one class, fixed in operation_index():
// - infallible: always answers; unusable input gives the operation's
//   documented default (an empty text, 0, false, an empty list, or its input);
// - fallible: answers, or throws DomainError whose what() is the one sentence
//   the App shows, nothing added: the operation's own sentence, or the JSON
//   reader's message for a JSON argument that does not parse or fit. JSON
//   arguments are read before anything is computed.
// Any other fault inside a call (a broken invariant, an index out of range)
// reaches the caller as DomainFault, for that call only.
//
// Records are structs named Domain*, fields in their wire order; JSON
// documents cross as compact text.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_bridge/error/bridge_error.hpp"

namespace orvik_bridge::api::domain {

// A business failure of a fallible operation.
class DomainError : public error::BridgeError {
  public:
    using BridgeError::BridgeError;
};

// An internal fault of one call; no rule relies on its wording.
class DomainFault : public error::BridgeError {
  public:
    using BridgeError::BridgeError;
};

// A loosely typed scalar: what a person typed or an import cell held.
struct DomainJsValue {
    std::string kind = "null";        // "number" or "string"; any other text reads as null
    std::optional<double> number;     // the value when kind is "number"
    std::optional<std::string> text;  // the value when kind is "string"

    static DomainJsValue of_number(double value);
    static DomainJsValue of_text(std::string value);
    // A JSON number or string keeps its value; anything else is null.
    static DomainJsValue from(const nlohmann::json& value);
    // A finite number or a present text as itself; everything else null.
    nlohmann::json into_json() const;

    bool operator==(const DomainJsValue&) const = default;
};

enum class OperationClass { Infallible, Fallible };

struct OperationInfo {
    std::string_view name;   // "domain_format_money"
    std::string_view group;  // the header it is declared in ("money")
    OperationClass kind;
};

// Every operation offered to the App, grouped by topic.
std::span<const OperationInfo> operation_index();
const OperationInfo* find_operation(std::string_view name);

// The canonical text of a JSON document: no white space, object members in
// ascending byte order of their keys, numbers as the core writes them (1.0
// stays 1.0, 1 stays 1). Fallible: the reader's message.
std::string domain_canonical_json(const std::string& json);
// Base64url without padding.
std::string domain_base64_url_encode_bytes(const std::vector<std::uint8_t>& bytes);
// Refuses padding, foreign characters, impossible lengths and non-zero unused
// bits with "invalid base64url value".
std::vector<std::uint8_t> domain_base64_url_decode_bytes(const std::string& text);
// The local calendar day ("YYYY-MM-DD") of a timestamp or local date-time; ""
// when unreadable.
std::string domain_local_day_of(const std::string& timestamp);

}  // namespace orvik_bridge::api::domain
