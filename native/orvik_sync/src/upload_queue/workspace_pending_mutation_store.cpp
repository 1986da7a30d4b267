#include "orvik_sync/upload_queue/workspace_pending_mutation_store.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "orvik_store/causal_fields/manifest.hpp"
#include "orvik_store/causal_fields/events.hpp"
#include "orvik_store/causal_fields/snapshots.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "orvik_sync/product_edit/product_edit.hpp"

namespace orvik_sync::upload_queue {

namespace {

using nlohmann::json;
using orvik_store::store::Store;
using orvik_store::store::StoreError;
namespace causal = orvik_store::causal_fields;

constexpr std::array<std::string_view, 3> kRestorableTables = {"customers", "suppliers", "products"};

[[noreturn]] void refuse(const char* sentence) { throw StoreError::write_refused(sentence); }

bool mutation_id_used(Store& store, std::string_view id) {
    auto& statement = store.connection().cached("SELECT EXISTS(SELECT 1 FROM \"pending_mutations\" WHERE \"id\" = ?1)");
    statement.bind(1, id);
    statement.step();
    const bool used = statement.column_int(0) != 0;
    statement.reset();
    return used;
}

}  // namespace

WorkspacePendingMutationStore::WorkspacePendingMutationStore(std::string company_id, Store& store)
    : company_id_(std::move(company_id)), store_(&store) {}

void WorkspacePendingMutationStore::enqueue(const orvik_store::outbox::PendingMutation& mutation) {
    orvik_store::outbox::enqueue_pending_mutation(store_->connection(), company_id_, mutation);
}

void WorkspacePendingMutationStore::restore_record(std::string_view table, std::string_view source_id,
                                                   std::string_view mutation_id, const json& row,
                                                   std::string_view created_at) {
    store_->transaction([&](Store& store) {
        if (std::find(kRestorableTables.begin(), kRestorableTables.end(), table) == kRestorableTables.end())
            refuse(kRestoreTableRefused);
        auto id_member = row.is_object() ? row.find("id") : row.end();
        if (!row.is_object() || id_member == row.end() || !id_member->is_string() ||
            id_member->get_ref<const std::string&>().empty())
            refuse(kRestoreFreshIdRequired);
        const std::string record_id = id_member->get<std::string>();
        if (record_id == source_id || !orvik_store::outbox::is_retired(store, table, source_id))
            refuse(kRestoreNeedsRetiredSource);

        auto repository = store.entity(table);
        if (repository.by_id(record_id) || orvik_store::outbox::is_retired(store, table, record_id))
            refuse(kRestoreTargetUsed);
        if (mutation_id.empty() || mutation_id_used(store, mutation_id)) refuse(kRestoreFreshMutationId);
        auto company = row.find("company_id");
        if (company == row.end() || !company->is_string() || *company != company_id_) refuse(kRestoreOtherCompany);

        repository.save(row);
        json payload = row;
        payload[kRestoreFromMember] = std::string(source_id);

        if (causal::governed(table) && causal::enabled(store) &&
            (table == "products" || causal::adoption_enabled(store))) {
            std::optional<json> saved = repository.by_id(record_id);
            if (!saved) throw StoreError::replication("The restored record could not be read back.");
            const long long version = causal::adoption_enabled(store) ? 2 : 1;
            product_edit::record_baselines(store, table, record_id, *saved, mutation_id, version, payload);
        }
        orvik_store::quotes::mark_authored(store, payload);
        enqueue({std::string(mutation_id), std::string(table), "restore", record_id, std::string(created_at),
                 std::make_shared<const json>(std::move(payload))});
    });
}

}  // namespace orvik_sync::upload_queue
