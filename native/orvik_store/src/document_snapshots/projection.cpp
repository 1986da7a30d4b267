// The header and line rows of a governed document are a projection of its
// history head (or of an immutable quote review or conversion result).

#include <nlohmann/json.hpp>

#include "document_snapshots/detail.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"

namespace orvik_store::document_snapshots {

using orvik_common::json::Fields;

using nlohmann::json;

namespace {

void ensure_blocked_table(store::Store& store) {
    store.connection().exec(
        "CREATE TABLE IF NOT EXISTS sync_document_projection_blocked(company_id TEXT NOT NULL,table_name TEXT NOT "
        "NULL,record_id TEXT NOT NULL,PRIMARY KEY(company_id,table_name,record_id))");
}

void run(store::Store& store, const std::string& sql, std::string_view table, std::string_view record_id,
         bool with_table) {
    auto statement = store.connection().prepare(sql);
    statement.bind(1, store.company_id());
    if (with_table)
        statement.bind(2, table).bind(3, record_id);
    else
        statement.bind(2, record_id);
    statement.execute();
}

// Sets the row's columns from the snapshot object's members (camelCase keys).
void overlay(const schema::TableSpec& table, const json& members, json& row) {
    if (!members.is_object()) return;
    for (const auto& [key, value] : members.items()) {
        std::string column = snake(key);
        if (table.column(column) != nullptr) row[column] = value;
    }
}

struct Target {
    json snapshot;
    std::optional<json> status;  // the status an immutable result fixes
};

std::optional<Target> target_of(store::Store& store, std::string_view table, std::string_view record_id) {
    if (table == "sales_quotes") {
        std::optional<json> conversion = quotes::conversion_for_source(store, record_id);
        std::optional<json> review = quotes::review_for_source(store, record_id);
        if (review) {
            json status = review->value("/sourceRow/status"_json_pointer, json());
            return Target{review->value("/context/source/snapshot"_json_pointer, json::object()),
                          status.is_string() ? std::optional<json>(status) : std::nullopt};
        }
        if (conversion) return Target{conversion->value("sourceSnapshot", json::object()), json("accepted")};
    }
    std::optional<Event> head = head_of(events(store, table, record_id), true);
    if (!head) return std::nullopt;
    return Target{json::parse(head->snapshot), std::nullopt};
}

}  // namespace

bool projection_blocked(store::Store& store, std::string_view table, std::string_view record_id) {
    ensure_blocked_table(store);
    auto statement = store.connection().prepare(
        "SELECT EXISTS(SELECT 1 FROM sync_document_projection_blocked WHERE company_id=?1 AND table_name=?2 AND "
        "record_id=?3)");
    statement.bind(1, store.company_id()).bind(2, table).bind(3, record_id);
    return statement.step() && statement.column_int(0) != 0;
}

void fill_required(const schema::TableSpec& table, json& row) {
    for (const schema::ColumnSpec& column : table.columns) {
        if (column.nullable || column.default_sql != nullptr) continue;
        std::string name(column.name);
        if (row.contains(name)) continue;
        if (name == "created_at" || name == "updated_at")
            row[name] = "1970-01-01T00:00:00Z";
        else if (name == "status")
            row[name] = "draft";
        else if (column.sql_type == "TEXT")
            row[name] = "";
        else
            row[name] = 0;
    }
}

void project_snapshot(store::Store& store, std::string_view table, std::string_view record_id, const json& snapshot) {
    store::DocumentRepository documents = repository(store, table);
    const schema::TableSpec& header_table = documents.header().table();
    const schema::TableSpec& line_table = documents.lines().table();

    json header = documents.header().by_id(record_id).value_or(json::object());
    overlay(header_table, snapshot.value("header", json()), header);
    header["id"] = record_id;
    header["company_id"] = store.company_id();

    const std::string parent_column = parent_column_of(table);
    std::vector<json> lines;
    const json no_lines = json::array();
    const json& elements = snapshot.is_object() ? snapshot.value("lines", no_lines) : no_lines;
    if (elements.is_array()) {
        for (const json& element : elements) {
            std::optional<std::string> id = element.is_object() ? Fields(element).optional_text("id") : std::nullopt;
            json line = id ? documents.lines().by_id(*id).value_or(json::object()) : json::object();
            if (!element.is_object()) throw refusal(kInvalidLine);
            overlay(line_table, element, line);
            line["company_id"] = store.company_id();
            line[parent_column] = record_id;
            fill_required(line_table, line);
            lines.push_back(std::move(line));
        }
    }
    fill_required(header_table, header);
    documents.save_with_lines(header, record_id, lines);
}

void reproject(store::Store& store, std::string_view table, std::string_view record_id) {
    if (outbox::is_retired(store, table, record_id)) return;
    std::optional<Target> target = target_of(store, table, record_id);
    if (!target) return;

    const std::string& line_table = entry_text(table, "lineTable");
    bool retired_line = false;
    const json no_lines = json::array();
    const json& lines = target->snapshot.is_object() ? target->snapshot.value("lines", no_lines) : no_lines;
    if (lines.is_array()) {
        for (const json& line : lines) {
            std::optional<std::string> id = line.is_object() ? Fields(line).optional_text("id") : std::nullopt;
            if (id && outbox::is_retired(store, line_table, *id)) {
                retired_line = true;
                break;
            }
        }
    }

    // Governed table names come from the manifest, never from input.
    const std::string name(table);
    if (retired_line) {
        if (!projection_blocked(store, table, record_id)) {
            std::optional<json> header = repository(store, table).header().by_id(record_id);
            // A header deleted for real is neither blocked nor hidden.
            if (header && !header->value("deleted_at", json()).is_null()) return;
        }
        run(store, "INSERT OR IGNORE INTO sync_document_projection_blocked VALUES(?1,?2,?3)", table, record_id, true);
        run(store,
            "UPDATE " + name + " SET deleted_at='" + kHiddenHeaderMarker +
                "' WHERE company_id=?1 AND id=?2 AND deleted_at IS NULL",
            table, record_id, false);
        store.note_change(table);
        return;
    }
    if (projection_blocked(store, table, record_id)) {
        run(store,
            "UPDATE " + name + " SET deleted_at=NULL WHERE company_id=?1 AND id=?2 AND deleted_at='" +
                kHiddenHeaderMarker + "'",
            table, record_id, false);
        run(store,
            "DELETE FROM sync_document_projection_blocked WHERE company_id=?1 AND table_name=?2 AND record_id=?3",
            table, record_id, true);
    }
    store.transaction([&](store::Store& inner) {
        project_snapshot(inner, table, record_id, target->snapshot);
        if (target->status) {
            json partial = {{"id", record_id}, {"company_id", inner.company_id()}, {"status", *target->status}};
            store::EntityRepository(inner, table).save(partial);
        }
    });
}

void reproject_all(store::Store& store) {
    ensure(store);
    auto statement =
        store.connection().prepare("SELECT DISTINCT table_name,record_id FROM sync_document_nodes WHERE company_id=?1");
    statement.bind(1, store.company_id());
    std::vector<std::pair<std::string, std::string>> documents;
    while (statement.step()) documents.emplace_back(statement.column_text(0), statement.column_text(1));
    for (const auto& [table, record_id] : documents) reproject(store, table, record_id);
}

}  // namespace orvik_store::document_snapshots
