#pragma once
// Shipments as the shipment commands keep them. The store holds one row of
// "shipments" per consignment, snake_case columns, its shipped lines as JSON
// text in "lines"; the planners and the App read the working form: the same
// fields under camelCase keys with "lines" as an array. Shipping never writes
// stock: goods leave the shelves when the order is fulfilled.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts::shipments {

inline constexpr const char* kShipmentsTable = "shipments";
inline constexpr const char* kShipmentNotSaved = "The shipment was not saved.";

// The working form of a stored row. "lines" text is parsed whatever it holds;
// text that does not parse, or a value that is not text, gives [].
nlohmann::json camel(const nlohmann::json& row);
// The stored row of a working form; "lines" becomes its compact JSON text.
nlohmann::json stored(const nlohmann::json& shipment);

// Working forms of every live shipment of the company, of every order and
// status, in insertion order.
std::vector<nlohmann::json> shipments(store::Store& store);
// Writes the row (insert or replace by id) and returns it as read back;
// refused with kShipmentNotSaved when it cannot be found afterwards.
nlohmann::json save(store::Store& store, const nlohmann::json& row);

}  // namespace orvik_store::operation_receipts::shipments
