#pragma once
// Writes through activity sinks and reads back the audit rows they leave.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_store/activity/sink.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/outbox/pending_mutation_sink.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::test_support {

using nlohmann::json;

struct AuditRow {
    std::string id, actor, action, entity, entity_id, metadata, created_at;
    std::optional<std::string> actor_id;
};

inline std::unique_ptr<outbox::MutationSink> activity_sink(
    store::Store& store, std::optional<activity::ActivityContext> context = std::nullopt) {
    return std::make_unique<activity::ActivitySink>(std::make_unique<outbox::PendingMutationSink>(store.company_id()),
                                                    store, std::move(context));
}

inline void save(store::Store& store, const std::string& table, const json& row,
                 std::optional<activity::ActivityContext> context = std::nullopt) {
    store.entity(table).with_mutations(activity_sink(store, std::move(context))).save(row);
}

// Rows written without any sink: the stored state before a commit under test.
inline void seed(store::Store& store, const std::string& table, const json& row) { store.entity(table).save(row); }

inline std::vector<AuditRow> audit_rows(store::Store& store) {
    std::vector<AuditRow> rows;
    auto statement = store.connection().prepare(
        "SELECT id, actor, action, entity, entity_id, COALESCE(metadata,''), created_at, actor_id "
        "FROM audit_logs ORDER BY rowid");
    while (statement.step()) {
        AuditRow row{
            statement.column_text(0), statement.column_text(1), statement.column_text(2), statement.column_text(3),
            statement.column_text(4), statement.column_text(5), statement.column_text(6), std::nullopt};
        if (!statement.is_null(7)) row.actor_id = statement.column_text(7);
        rows.push_back(std::move(row));
    }
    return rows;
}

inline json metadata_of(const AuditRow& row) { return json::parse(row.metadata); }

inline json base(const std::string& id, const std::string& stamp = test_support::kStamp, int version = 1) {
    return {{"id", id}, {"company_id", kCompany}, {"created_at", stamp}, {"updated_at", stamp}, {"version", version}};
}

inline json with(json row, const json& more) {
    for (auto& [key, value] : more.items()) row[key] = value;
    return row;
}

}  // namespace orvik_store::test_support
