#include <nlohmann/json.hpp>

#include "orvik_bridge/api/outbox/outbox.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::outbox {

using orvik_store::store::Store;
namespace queue = orvik_store::outbox;

namespace {

constexpr const char* kQueueTable = "pending_mutations";

nlohmann::json listed_item(const queue::PendingMutation& row, const std::string& company_id) {
    nlohmann::json payload = nullptr;
    if (row.has_payload()) payload = orvik_common::json::write_json(*row.payload);
    return {{"company_id", company_id},   {"created_at", row.created_at},  {"id", row.id},
            {"operation", row.operation}, {"payload", std::move(payload)}, {"record_id", row.record_id},
            {"table", row.table}};
}

}  // namespace

std::string pending_mutations(Handle handle) {
    return registry::with_store(handle, [](Store& store) {
        std::string company_id = store.company_id();
        nlohmann::json items = nlohmann::json::array();
        for (const auto& row : queue::read_pending_mutations(store.connection(), company_id))
            items.push_back(listed_item(row, company_id));
        return orvik_common::json::write_json(items);
    });
}

std::int64_t pending_mutation_count(Handle handle) {
    return registry::with_store(
        handle, [](Store& store) { return queue::count_pending_mutations(store.connection(), store.company_id()); });
}

std::vector<std::string> pending_record_ids(Handle handle, const std::string& table) {
    return registry::with_store(handle, [&table](Store& store) {
        return queue::pending_record_ids(store.connection(), store.company_id(), table);
    });
}

std::int64_t forget_pending(Handle handle, const std::vector<std::string>& ids) {
    return registry::with_store(handle, [&ids](Store& store) {
        queue::forget_pending_mutations(store.connection(), store.company_id(), ids);
        store.note_change(kQueueTable);
        return queue::count_pending_mutations(store.connection(), store.company_id());
    });
}

std::int64_t forget_pending_removed(Handle handle, const std::vector<std::string>& ids) {
    return registry::with_store(handle, [&ids](Store& store) {
        const std::int64_t before = queue::count_pending_mutations(store.connection(), store.company_id());
        queue::forget_pending_mutations(store.connection(), store.company_id(), ids);
        store.note_change(kQueueTable);
        return before - queue::count_pending_mutations(store.connection(), store.company_id());
    });
}

}  // namespace orvik_bridge::api::outbox
