#pragma once
// The store side of quote conversions: the company's conversion capability,
// support and floor, the immutable conversion bundles, the conversion intents
// and the buffer of rows waiting for their bundle. The flag readers never
// create tables and read anything unreadable as false.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_store::sqlite {
class Connection;
}
namespace orvik_store::store {
class Store;
}

namespace orvik_store::quotes {

inline constexpr const char* kConversionPending =
    "Quote conversion is pending. Wait for its result or explicitly withdraw it before editing.";

// CREATE TABLE IF NOT EXISTS for the capability, bundle, intent and buffer tables.
void ensure_conversion_tables(store::Store& store);
void set_conversions_enabled(store::Store& store, bool enabled);
void set_conversions_supported(store::Store& store, bool supported);
// The floor only rises.
void set_conversion_floor(store::Store& store, bool active);

// Conversions may be submitted now; no row is false, other failures throw.
bool conversions_enabled(store::Store& store);
// The company's conversion floor is active.
bool conversion_floor(store::Store& store);
// A floor value was ever written for the company.
bool conversion_floor_known(store::Store& store);
// The company supports conversion provenance.
bool supports_conversions(sqlite::Connection& connection, std::string_view company_id);
bool conversions_supported(store::Store& store);

std::optional<nlohmann::json> conversion_for_source(store::Store& store, std::string_view quote_id);
std::optional<nlohmann::json> conversion_bundle(store::Store& store, std::string_view conversion_id);
std::vector<nlohmann::json> all_conversions(store::Store& store);
// An active conversion intent waits for the quote.
bool conversion_pending(store::Store& store, std::string_view quote_id);

// Refuses editing a quote under review or with a pending conversion; nothing
// for other tables and records. Store errors throw.
std::optional<std::string> guard_conversion(store::Store& store, std::string_view table, std::string_view record_id);

// Stamps an outgoing payload object with the protocol versions the company's
// peers understand; never fails.
void mark_authored(store::Store& store, nlohmann::json& payload);

}  // namespace orvik_store::quotes
