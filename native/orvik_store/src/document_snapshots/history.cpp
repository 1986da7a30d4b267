// The history of snapshot events of governed documents ("sync_document_nodes")
// and the company's switch of coherent document edits.

#include <nlohmann/json.hpp>

#include "document_snapshots/detail.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"

namespace orvik_store::document_snapshots {

using nlohmann::json;

namespace {

constexpr const char* kEnsureSql =
    "CREATE TABLE IF NOT EXISTS sync_document_nodes(company_id TEXT NOT NULL,table_name TEXT NOT NULL,record_id TEXT "
    "NOT NULL,operation_id TEXT NOT NULL,parent_id TEXT,snapshot TEXT NOT NULL,command_id TEXT NOT NULL,accepted "
    "INTEGER NOT NULL,active INTEGER NOT NULL DEFAULT 1,actor TEXT NOT NULL,custody_hub TEXT,error TEXT,PRIMARY "
    "KEY(company_id,table_name,record_id,operation_id)); CREATE TABLE IF NOT EXISTS "
    "sync_document_capability(company_id TEXT PRIMARY KEY,enabled INTEGER NOT NULL); CREATE TABLE IF NOT EXISTS "
    "sync_document_archive(company_id TEXT NOT NULL,id TEXT NOT NULL,body TEXT NOT NULL,PRIMARY KEY(company_id,id));";

json parse_snapshot(const std::string& text) {
    try {
        return orvik_common::json::parse(text);
    } catch (const orvik_common::json::ParseError& error) {
        throw refusal(error.reader_text());
    }
}

void bind_optional(sqlite::Statement& statement, int index, const std::optional<std::string>& text) {
    if (text)
        statement.bind(index, *text);
    else
        statement.bind_null(index);
}

void accept(store::Store& store, std::string_view table, std::string_view record_id, const Event& event,
            const Event& stored, std::string_view command_id, std::string_view actor) {
    auto& connection = store.connection();
    auto read = connection.prepare(
        "SELECT command_id FROM sync_document_nodes WHERE company_id=?1 AND table_name=?2 AND record_id=?3 AND "
        "operation_id=?4");
    read.bind(1, store.company_id()).bind(2, table).bind(3, record_id).bind(4, event.operation_id);
    std::string stored_command = read.step() ? read.column_text(0) : std::string();
    if (stored.accepted && event.operation_id != kBaselineOperation && stored_command != command_id)
        throw refusal(kAttributionChanged);
    auto update = connection.prepare(
        "UPDATE sync_document_nodes SET accepted=1,error=NULL,actor=?5,command_id=?6 WHERE company_id=?1 AND "
        "table_name=?2 AND record_id=?3 AND operation_id=?4");
    update.bind(1, store.company_id()).bind(2, table).bind(3, record_id).bind(4, event.operation_id);
    update.bind(5, actor).bind(6, command_id);
    update.execute();
}

}  // namespace

void ensure(store::Store& store) { store.connection().exec(kEnsureSql); }

std::vector<Event> events(store::Store& store, std::string_view table, std::string_view record_id) {
    ensure(store);
    auto statement = store.connection().prepare(
        "SELECT operation_id,parent_id,snapshot,accepted,active FROM sync_document_nodes WHERE company_id=?1 AND "
        "table_name=?2 AND record_id=?3");
    statement.bind(1, store.company_id()).bind(2, table).bind(3, record_id);
    std::vector<Event> result;
    while (statement.step()) {
        Event event;
        event.operation_id = statement.column_text(0);
        if (!statement.is_null(1)) event.parent_id = statement.column_text(1);
        event.snapshot = orvik_common::json::write_json(parse_snapshot(statement.column_text(2)));
        event.accepted = statement.column_int(3) != 0;
        event.active = statement.column_int(4) != 0;
        result.push_back(std::move(event));
    }
    return result;
}

void insert(store::Store& store, std::string_view table, std::string_view record_id, const Event& event,
            std::string_view command_id, std::string_view actor, const std::optional<std::string>& custody_hub) {
    ensure(store);
    if (!governed(table)) throw refusal(kScopeMismatch);
    const json snapshot = parse_snapshot(event.snapshot);
    const std::vector<Event> stored_events = events(store, table, record_id);
    const Event* stored = nullptr;
    for (const Event& candidate : stored_events)
        if (candidate.operation_id == event.operation_id) stored = &candidate;

    auto& connection = store.connection();
    if (stored == nullptr) {
        auto statement = connection.prepare(
            "INSERT INTO sync_document_nodes(company_id,table_name,record_id,operation_id,parent_id,snapshot,command_"
            "id,accepted,active,actor,custody_hub) VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)");
        statement.bind(1, store.company_id()).bind(2, table).bind(3, record_id).bind(4, event.operation_id);
        bind_optional(statement, 5, event.parent_id);
        statement.bind(6, orvik_common::json::write_json(snapshot)).bind(7, command_id);
        statement.bind(8, event.accepted ? 1 : 0).bind(9, event.active ? 1 : 0).bind(10, actor);
        bind_optional(statement, 11, custody_hub);
        statement.execute();
        return;
    }
    const bool same = stored->parent_id == event.parent_id && equivalent(parse_snapshot(stored->snapshot), snapshot);
    if (!same) {
        if (event.operation_id != kBaselineOperation || !event.accepted || stored->accepted)
            throw refusal(kIdentityReused);
        auto replace = connection.prepare(
            "UPDATE sync_document_nodes SET parent_id=?5,snapshot=?6 WHERE company_id=?1 AND table_name=?2 AND "
            "record_id=?3 AND operation_id=?4");
        replace.bind(1, store.company_id()).bind(2, table).bind(3, record_id).bind(4, event.operation_id);
        bind_optional(replace, 5, event.parent_id);
        replace.bind(6, orvik_common::json::write_json(snapshot));
        replace.execute();
    } else if (!event.accepted) {
        return;  // the same pending event again
    }
    accept(store, table, record_id, event, *stored, command_id, actor);
}

bool enabled(store::Store& store) {
    ensure(store);
    auto statement = store.connection().prepare("SELECT enabled FROM sync_document_capability WHERE company_id=?1");
    statement.bind(1, store.company_id());
    return statement.step() && !statement.is_null(0) && statement.column_int(0) != 0;
}

void set_enabled(store::Store& store, bool on) {
    ensure(store);
    auto statement = store.connection().prepare(
        "INSERT INTO sync_document_capability VALUES(?1,?2) ON CONFLICT(company_id) DO UPDATE SET "
        "enabled=excluded.enabled");
    statement.bind(1, store.company_id()).bind(2, on ? 1 : 0);
    statement.execute();
}

bool enrolled(store::Store& store, std::string_view table, std::string_view record_id) {
    return !events(store, table, record_id).empty();
}

bool has_table_history(store::Store& store, std::string_view table) {
    std::string document_table(table);
    if (!governed(table)) {
        auto parent = outbox::parent_for(table);
        if (!parent || !governed(parent->first)) return false;
        document_table = parent->first;
    }
    ensure(store);
    auto statement = store.connection().prepare(
        "SELECT EXISTS(SELECT 1 FROM sync_document_nodes WHERE company_id=?1 AND table_name=?2)");
    statement.bind(1, store.company_id()).bind(2, document_table);
    return statement.step() && statement.column_int(0) != 0;
}

std::optional<Event> head_of(const std::vector<Event>& events, bool include_pending) {
    auto head = orvik_core::replication::head(events, include_pending);
    if (head.refused()) throw refusal(*head.refusal);
    if (head.event == nullptr) return std::nullopt;
    return *head.event;
}

}  // namespace orvik_store::document_snapshots
