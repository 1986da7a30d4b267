#include "orvik_bridge/api/workspace/intent_rows.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_bridge/api/workspace/write_wiring.hpp"
#include "orvik_store/causal_fields/manifest.hpp"
#include "orvik_store/causal_fields/events.hpp"
#include "orvik_store/causal_fields/projection.hpp"
#include "orvik_store/causal_fields/snapshots.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_sync/product_edit/product_edit.hpp"

namespace orvik_bridge::api::workspace {

namespace {

using nlohmann::json;
using orvik_store::store::Store;
using registry::Open;
namespace causal = orvik_store::causal_fields;

long long view_version(const json& view) {
    auto version = view.find("version");
    if (version == view.end() || !version->is_number_integer()) return 1;
    if (version->is_number_unsigned() && version->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return 1;
    return version->get<long long>();
}

// The fields whose value the row changes against the view's row.
json changed_fields(std::string_view table, const json& row, const json& base, long long version) {
    json merged = base;
    for (auto it = row.begin(); it != row.end(); ++it) merged[it.key()] = it.value();
    json changed = json::object();
    for (const std::string& field : causal::version_fields(table, version)) {
        bool touched = false;
        for (const std::string& column : causal::columns(table, field)) touched = touched || row.contains(column);
        if (!touched) continue;
        json after = causal::row_value(table, field, merged);
        if (after != causal::row_value(table, field, base)) changed[field] = std::move(after);
    }
    return changed;
}

void save_intent(Store& store, std::string_view table, const std::string& id, const json& row) {
    store.transaction([&](Store& inside) {
        json view = causal::edit_view_for(inside, table, id);
        auto base = view.find("row");
        if (base == view.end() || !base->is_object()) throw error::BridgeError(kMissingEditRow);
        json changed = changed_fields(table, row, *base, view_version(view));
        orvik_sync::product_edit::save_for(inside, table, row, view, changed);
    });
}

// Refuses a plain save that would move an enrolled field off its register's winner.
void check_registers(Store& store, std::string_view table, const std::string& id, const json& row) {
    for (const std::string& field : causal::fields(table)) {
        auto winner = causal::graph_for(store, table, id, field, false).winner();
        if (!winner) continue;
        for (const auto& [column, value] : causal::expand(table, field, winner->value)) {
            auto given = row.find(column);
            if (given != row.end() && *given != value) throw error::BridgeError(kEnrolledFieldEdit);
        }
    }
}

}  // namespace

bool save_causal_intent(Open& open, std::string_view table, const json& row, WriteAccess access) {
    Store& store = *open.store;
    const bool enabled = causal::enabled(store);
    const bool adoption = enabled && (table == "products" || causal::adoption_enabled(store));
    if (access == kBusinessData) {
        if (auto refusal = business_write_refusal(store, *open.write_refusal)) throw error::BridgeError(*refusal);
    }
    auto id_member = row.find("id");
    if (id_member == row.end() || !id_member->is_string()) throw error::BridgeError(kRecordIdMissing);
    const std::string id = id_member->get<std::string>();

    if (adoption && !store.entity(table).by_id(id)) {
        noting_activity(open, access, table, id,
                        [&](Store& inside) { orvik_sync::product_edit::create_for(inside, table, row); });
        return true;
    }
    // A tombstone is never an intent and never checked against the registers.
    if (auto deleted = row.find("deleted_at"); deleted != row.end() && !deleted->is_null()) return false;
    if (adoption) {
        noting_activity(open, access, table, id, [&](Store& inside) { save_intent(inside, table, id, row); });
        return true;
    }
    check_registers(store, table, id, row);
    return false;
}

void save_intent_row(Open& open, std::string_view table, const json& row, WriteAccess access) {
    save_intent_row_asking(open, table, row, access, true);
}

}  // namespace orvik_bridge::api::workspace
