// Documents marked for recovery, the refused draft still waiting in the
// outbox, and the edit view the App opens a document's editor from.

#include <nlohmann/json.hpp>

#include "document_snapshots/detail.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::document_snapshots {

using nlohmann::json;

namespace {

void ensure_recovery_tables(store::Store& store, bool with_cursor) {
    ensure(store);
    store.connection().exec(
        "CREATE TABLE IF NOT EXISTS sync_document_recovery(company_id TEXT NOT NULL,table_name TEXT NOT "
        "NULL,record_id TEXT NOT NULL,PRIMARY KEY(company_id,table_name,record_id))");
    if (with_cursor)
        store.connection().exec(
            "CREATE TABLE IF NOT EXISTS sync_document_recovery_cursor(company_id TEXT PRIMARY KEY)");
}

bool has_document_operation(const outbox::PendingMutation& item) {
    return item.payload && item.payload->is_object() && item.payload->contains("__document_operation");
}

// A quote conversion that refuses, or fails, only turns editing off.
bool conversion_allows(store::Store& store, std::string_view table, std::string_view record_id) {
    try {
        return !quotes::guard_conversion(store, table, record_id).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool recovery_pending(store::Store& store, const std::optional<std::string>& table,
                      const std::optional<std::string>& record_id) {
    ensure_recovery_tables(store, false);
    auto statement = store.connection().prepare(
        "SELECT EXISTS(SELECT 1 FROM sync_document_recovery WHERE company_id=?1 AND (?2 IS NULL OR table_name=?2) AND "
        "(?3 IS NULL OR record_id=?3))");
    statement.bind(1, store.company_id());
    if (table)
        statement.bind(2, *table);
    else
        statement.bind_null(2);
    if (record_id)
        statement.bind(3, *record_id);
    else
        statement.bind_null(3);
    return statement.step() && statement.column_int(0) != 0;
}

void require_recovery(store::Store& store, std::string_view table, std::string_view record_id) {
    ensure_recovery_tables(store, true);
    auto& connection = store.connection();
    auto clear = connection.prepare("DELETE FROM sync_document_recovery_cursor WHERE company_id=?1");
    clear.bind(1, store.company_id());
    clear.execute();
    auto mark = connection.prepare("INSERT OR IGNORE INTO sync_document_recovery VALUES(?1,?2,?3)");
    mark.bind(1, store.company_id()).bind(2, table).bind(3, record_id);
    mark.execute();
}

json refused_draft(store::Store& store, std::string_view table, std::string_view record_id) {
    ensure(store);
    auto refused = store.connection().prepare(
        "SELECT EXISTS(SELECT 1 FROM sync_document_nodes WHERE company_id=?1 AND table_name=?2 AND record_id=?3 AND "
        "accepted=0 AND active=1 AND error IS NOT NULL)");
    refused.bind(1, store.company_id()).bind(2, table).bind(3, record_id);
    if (!refused.step() || refused.column_int(0) == 0) return nullptr;

    auto queue = outbox::read_pending_mutations(store.connection(), store.company_id());
    for (auto item = queue.rbegin(); item != queue.rend(); ++item) {
        if (item->table != table || item->record_id != record_id || !has_document_operation(*item)) continue;
        json row = *item->payload;
        json operation = row["__document_operation"];
        row.erase("__document_operation");
        const json snapshot = operation.is_object() ? operation.value("snapshot", json()) : json();

        const schema::TableSpec* line_table = schema::table(entry_text(table, "lineTable"));
        if (line_table == nullptr) throw internal("line table outside the schema");
        const std::string parent_column = parent_column_of(table);
        json lines = json::array();
        const json snapshot_lines = snapshot.is_object() ? snapshot.value("lines", json()) : json();
        if (snapshot_lines.is_array()) {
            for (const json& element : snapshot_lines) {
                json line = json::object();
                if (element.is_object())
                    for (const auto& [key, value] : element.items()) line[snake(key)] = value;
                line[parent_column] = record_id;
                line["company_id"] = store.company_id();
                fill_required(*line_table, line);
                lines.push_back(std::move(line));
            }
        }
        json draft = json::object();
        draft["row"] = std::move(row);
        draft["lines"] = std::move(lines);
        draft["commandId"] = item->id;
        draft["pricing"] = snapshot.is_object() ? snapshot.value("pricing", json()) : json();
        return draft;
    }
    return nullptr;
}

json edit_view(store::Store& store, std::string_view table, std::string_view record_id, const json& pricing) {
    return store.transaction([&](store::Store& inner) {
        store::DocumentRepository documents = repository(inner, table);
        std::optional<json> header = documents.header().by_id(record_id);
        std::vector<json> lines = documents.lines_for(record_id);
        std::optional<Event> head = head_of(events(inner, table, record_id), true);
        json stored = header ? snapshot(table, *header, lines, pricing) : json();
        json draft = refused_draft(inner, table, record_id);

        const std::optional<std::string> table_name(table);
        const std::optional<std::string> id(record_id);
        const bool blocked = projection_blocked(inner, table, record_id);
        const bool recovering = recovery_pending(inner, table_name, id);
        const bool editable = enabled(inner) && conversion_allows(inner, table, record_id) && !recovering && !blocked;

        json view = json::object();
        view["version"] = 1;
        view["refusedDraft"] = std::move(draft);
        view["enabled"] = editable;
        view["needsHistory"] = blocked;
        view["needsRefresh"] = recovering;
        view["table"] = table;
        view["recordId"] = record_id;
        view["companyId"] = inner.company_id();
        view["row"] = header ? *header : json();
        view["lines"] = json(lines);
        if (head) {
            view["parent"] = head->operation_id;
            view["base"] = nullptr;
            view["snapshot"] = json::parse(head->snapshot);
        } else {
            view["parent"] = header ? json(kBaselineOperation) : json();
            view["base"] = stored;
            view["snapshot"] = stored;
        }
        return view;
    });
}

}  // namespace orvik_store::document_snapshots
