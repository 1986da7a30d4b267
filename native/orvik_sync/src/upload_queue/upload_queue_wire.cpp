#include <nlohmann/json.hpp>

#include "orvik_store/quote_review_originals.hpp"
#include "orvik_sync/upload_queue/upload_queue.hpp"

// The store keeps the one wire form: its quote review archives need it too.
namespace orvik_sync::upload_queue {

nlohmann::json cloud_mutation_payload(std::string_view table, const nlohmann::json* payload) {
    return orvik_store::quote_originals::cloud_payload(table, payload);
}

nlohmann::json to_json(const PendingMutation& mutation) { return orvik_store::quote_originals::wire_form(mutation); }

}  // namespace orvik_sync::upload_queue
