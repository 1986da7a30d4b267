#include "orvik_sync/product_edit/product_edit.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_common/ids/uuid.hpp"
#include "orvik_store/causal_fields/manifest.hpp"
#include "orvik_store/causal_fields/events.hpp"
#include "orvik_store/causal_fields/projection.hpp"
#include "orvik_store/causal_fields/snapshots.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_sync/upload_queue/workspace_pending_mutation_store.hpp"

namespace orvik_sync::product_edit {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;
using orvik_store::store::Store;
using orvik_store::store::StoreError;
namespace causal = orvik_store::causal_fields;

constexpr const char* kLocalActor = "local";

[[noreturn]] void refuse(const char* sentence) { throw StoreError::write_refused(sentence); }

std::string baseline_id(std::string_view field) { return "baseline:" + std::string(field); }

const std::string& row_id(const json& row) {
    auto id = row.is_object() ? row.find("id") : row.end();
    if (!row.is_object() || id == row.end() || !id->is_string()) refuse(kProductIdMissing);
    return id->get_ref<const std::string&>();
}

void insert_local(Store& store, std::string_view table, std::string_view record_id, std::string_view field,
                  std::string id, std::set<std::string> parents, const json& value, std::string_view command_id) {
    causal::Operation operation{std::move(id), kLocalActor, value, std::move(parents)};
    causal::insert_for(store, table, record_id, field, operation, command_id, false, std::nullopt);
}

void queue_command(Store& store, std::string_view table, const char* operation, const std::string& record_id,
                   const std::string& command_id, json payload) {
    orvik_store::outbox::PendingMutation item{command_id,
                                              std::string(table),
                                              operation,
                                              record_id,
                                              orvik_common::time::rfc3339_utc(std::chrono::system_clock::now()),
                                              std::make_shared<const json>(std::move(payload))};
    upload_queue::WorkspacePendingMutationStore(store.company_id(), store).enqueue(item);
}

long long view_version(const json& view) {
    const json* version = Fields(view).find("version");
    if (version == nullptr || !version->is_number_integer()) return 1;
    return version->get<long long>();
}

}  // namespace

void record_baselines(Store& store, std::string_view table, std::string_view record_id, const json& saved_row,
                      std::string_view command_id, long long version, json& payload) {
    const std::vector<std::string> fields = causal::version_fields(table, version);
    for (const std::string& field : fields) {
        insert_local(store, table, record_id, field, baseline_id(field), {}, causal::row_value(table, field, saved_row),
                     command_id);
    }
    for (const std::string& field : fields) {
        for (auto& [column, value] : causal::expand(table, field, causal::row_value(table, field, saved_row))) {
            payload[column] = std::move(value);
        }
    }
    payload[kFieldOperationsMember] = json{{"operations", json::array()}, {"version", version}};
}

void create_for(Store& store, std::string_view table, const json& row) {
    store.transaction([&](Store& inside) {
        orvik_store::quotes::refuse_authoring(inside);
        const std::string record_id = row_id(row);
        const std::string command_id = orvik_common::ids::new_uuid_v4();
        auto repository = inside.entity(table);
        repository.save(row);
        std::optional<json> saved = repository.by_id(record_id);
        if (!saved) throw StoreError::replication("The created record could not be read back.");
        const long long version = causal::adoption_enabled(inside) ? 2 : 1;
        json payload = row;
        record_baselines(inside, table, record_id, *saved, command_id, version, payload);
        orvik_store::quotes::mark_authored(inside, payload);
        queue_command(inside, table, "insert", record_id, command_id, std::move(payload));
    });
}

void save_for(Store& store, std::string_view table, const json& row, const json& view, const json& changes) {
    store.transaction([&](Store& inside) {
        orvik_store::quotes::refuse_authoring(inside);
        const std::string record_id = row_id(row);

        const json* view_row = Fields(view).find("row");
        const json* view_id = view_row ? Fields(*view_row).find("id") : nullptr;
        if (view_id == nullptr || !view_id->is_string() || *view_id != record_id) refuse(kViewMismatch);

        const long long version = view_version(view);
        const json* view_table = Fields(view).find("table");
        const std::string scope = view_table && view_table->is_string() ? view_table->get<std::string>() : "products";
        const json* view_company = Fields(*view_row).find("company_id");
        const bool same_company = view_company && view_company->is_string() && *view_company == inside.company_id();
        if (scope != table || !same_company || (version != 1 && version != 2) ||
            (version == 1 && table != "products")) {
            refuse(kScopeMismatch);
        }
        const std::vector<std::string> fields = causal::version_fields(table, version);

        if (!changes.is_object()) refuse(kChangesNotObject);
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            if (std::find(fields.begin(), fields.end(), it.key()) == fields.end()) refuse(kUnsupportedIntent);
        }

        const std::string command_id = orvik_common::ids::new_uuid_v4();
        const json* base = Fields(view).find("base");
        auto base_value = [&](const std::string& field) { return base ? Fields(*base).find(field.c_str()) : nullptr; };
        if (base != nullptr && !fields.empty()) {
            for (const std::string& field : fields) {
                if (const json* value = base_value(field)) {
                    insert_local(inside, table, record_id, field, baseline_id(field), {}, *value, command_id);
                }
            }
        }

        json operations = json::array();
        const json* heads = Fields(view).find("heads");
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            const std::string& field = it.key();
            json parents = json::array();
            if (base_value(field) != nullptr) {
                parents.push_back(baseline_id(field));
            } else {
                const json* listed = heads ? Fields(*heads).find(field.c_str()) : nullptr;
                if (listed == nullptr || !listed->is_array()) refuse(kNoCausalHeads);
                for (const json& parent : *listed) {
                    if (!parent.is_string()) refuse(kNoCausalHeads);
                }
                parents = *listed;
            }
            std::string operation_id = orvik_common::ids::new_uuid_v4();
            std::set<std::string> parent_set;
            for (const json& parent : parents) parent_set.insert(parent.get<std::string>());
            insert_local(inside, table, record_id, field, operation_id, std::move(parent_set), it.value(), command_id);
            operations.push_back(
                json{{"field", field}, {"id", operation_id}, {"parents", parents}, {"value", it.value()}});
        }

        json payload = row;
        for (const std::string& field : fields) {
            for (const std::string& column : causal::columns(table, field)) payload.erase(column);
        }
        json stored = payload;
        causal::protect_row_for(inside, table, record_id, stored);
        inside.entity(table).save(stored);

        json marker = {{"operations", std::move(operations)}, {"version", version}};
        if (base != nullptr) marker["base"] = *base;
        orvik_store::quotes::mark_authored(inside, payload);
        payload[kFieldOperationsMember] = std::move(marker);
        queue_command(inside, table, "update", record_id, command_id, std::move(payload));

        causal::reproject_for(inside, table, record_id);
    });
}

}  // namespace orvik_sync::product_edit
