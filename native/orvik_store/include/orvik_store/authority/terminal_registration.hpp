#pragma once
// Terminal registrations at a hub and the local assignments that name them:
// scope texts "{hub id}/{key}" (registered here) and "peer/{hub binding}" (a
// till's terminal as its hub gave it). Refusals throw StoreError
// (WriteRefused) whose text is the code alone.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::authority {

// Finds or creates the terminal the hub holds under the key; a new terminal is
// queued in the outbox. A "peer" may be given its device id once.
nlohmann::json register_device(store::Store& store, std::string_view hub_id, std::string_view key,
                               std::string_view name, std::string_view kind,
                               const std::optional<std::string>& device_id);
nlohmann::json register_terminal(store::Store& store, std::string_view hub_id, std::string_view key,
                                 std::string_view name, std::string_view kind);

// The terminal record the scope "{first}/{second}" names on this replica.
std::optional<nlohmann::json> assigned(store::Store& store, std::string_view first, std::string_view second);
// A till's terminal as the hub behind the binding assigned it.
std::optional<nlohmann::json> peer(store::Store& store, std::string_view hub_binding);
void remember_peer(store::Store& store, std::string_view hub_binding, const nlohmann::json& terminal_context);

}  // namespace orvik_store::authority
