#include <nlohmann/json.hpp>

#include "orvik_store/quotes/originals.hpp"
#include "orvik_sync/upload_queue/upload_queue.hpp"

// The store keeps the one wire form: its quote review archives need it too.
namespace orvik_sync::upload_queue {

nlohmann::json cloud_mutation_payload(std::string_view table, const nlohmann::json* payload) {
    return orvik_store::quotes::cloud_payload(table, payload);
}

nlohmann::json to_json(const PendingMutation& mutation) { return orvik_store::quotes::wire_form(mutation); }

}  // namespace orvik_sync::upload_queue
