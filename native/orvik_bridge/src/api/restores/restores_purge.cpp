#include <array>
#include <nlohmann/json.hpp>

#include "orvik_bridge/api/restores/restores.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::restores {

namespace {

// The device-local identity tables; business records are tombstoned instead.
constexpr std::array<std::string_view, 2> kPurgeable = {"app_users", "local_credentials"};

std::string purge_refusal(const std::string& table) {
    return table + " may not be purged; a hard delete for this reason covers only " + std::string(kPurgeable[0]) +
           " and " + std::string(kPurgeable[1]) + ". Business records are deleted with delete_row, which tombstones";
}

}  // namespace

PurgeOutcome purge_local_rows(Handle handle, const std::string& table, const std::vector<std::string>& ids,
                              PurgeReason reason) {
    if (std::find(kPurgeable.begin(), kPurgeable.end(), table) == kPurgeable.end())
        throw error::BridgeError(purge_refusal(table));
    if (reason != PurgeReason::ReplacedByAdoptedIdentity) throw error::BridgeError(kUnknownPurgeReason);
    return registry::with_store(handle, [&](orvik_store::store::Store& store) {
        PurgeOutcome outcome = store.transaction([&](orvik_store::store::Store& inside) {
            PurgeOutcome counted;
            counted.rows_deleted = static_cast<std::int64_t>(inside.entity(table).purge(ids));
            counted.mutations_forgotten =
                orvik_store::outbox::forget_pending_mutations_for(inside.connection(), inside.company_id(), table, ids);
            return counted;
        });
        if (outcome.mutations_forgotten > 0) store.note_change("pending_mutations");
        return outcome;
    });
}

}  // namespace orvik_bridge::api::restores
