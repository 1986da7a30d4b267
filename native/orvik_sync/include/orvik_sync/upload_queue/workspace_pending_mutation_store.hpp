#pragma once
// The outbox of one company over the open store: queueing items and writing
// the restore of a retired record together with its restore item.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "orvik_store/outbox/pending_mutations.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_sync::upload_queue {

inline constexpr const char* kRestoreTableRefused = "This record type cannot be restored.";
inline constexpr const char* kRestoreFreshIdRequired = "A fresh record ID is required.";
inline constexpr const char* kRestoreNeedsRetiredSource = "Restore requires a retired source and a fresh record ID.";
inline constexpr const char* kRestoreTargetUsed = "The restore target ID is already used.";
inline constexpr const char* kRestoreFreshMutationId = "A fresh mutation ID is required.";
inline constexpr const char* kRestoreOtherCompany = "Restore belongs to another company.";
// Payload member naming the retired record a restore item brings back.
inline constexpr const char* kRestoreFromMember = "__restore_from_record_id";

class WorkspacePendingMutationStore {
  public:
    WorkspacePendingMutationStore(std::string company_id, orvik_store::store::Store& store);

    const std::string& company_id() const { return company_id_; }

    // Inserts the item for this company with the next sequence.
    void enqueue(const orvik_store::outbox::PendingMutation& mutation);

    // In one transaction of its own: checks the source is retired and the row's
    // id fresh, saves the row (no hooks) and queues one "restore" item for it.
    void restore_record(std::string_view table, std::string_view source_id, std::string_view mutation_id,
                        const nlohmann::json& row, std::string_view created_at);

  private:
    std::string company_id_;
    orvik_store::store::Store* store_;
};

}  // namespace orvik_sync::upload_queue
