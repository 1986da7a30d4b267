#include "orvik_bridge/api/documents/edit_views.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_bridge/api/workspace/write_wiring.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/causal_fields/events.hpp"
#include "orvik_store/causal_fields/projection.hpp"
#include "orvik_store/causal_fields/snapshots.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/store/stored_fields.hpp"
#include "orvik_sync/document_edit/document_edit.hpp"
#include "orvik_sync/product_edit/product_edit.hpp"

namespace orvik_bridge::api::documents {

using orvik_common::json::Fields;

using nlohmann::json;
using orvik_store::store::Store;
using registry::Open;
namespace snapshots = orvik_store::document_snapshots;

namespace {

void refuse_business_write(Open& open, WriteAccess access) {
    if (access != workspace::kBusinessData) return;
    if (auto refusal = workspace::business_write_refusal(*open.store, *open.write_refusal))
        throw error::BridgeError(*refusal);
}

// The document's status; a missing or null status counts as none.
std::optional<json> status_of(const json& row) {
    auto found = row.find("status");
    if (found == row.end() || found->is_null()) return std::nullopt;
    return *found;
}

// The command carries the stored status; a status change is saved after it.
void save_edit_command(Open& open, DocumentKind kind, const std::string& table, const std::string& id,
                       const json& header, const std::vector<json>& lines, const json& view, const json& pricing,
                       WriteAccess access) {
    open.store->transaction([&](Store& store) {
        std::optional<json> stored = store.entity(table).by_id(id);
        const std::optional<json> incoming_status = status_of(header);
        const std::optional<json> stored_status = stored ? status_of(*stored) : std::nullopt;
        json command = header;
        if (stored_status) command["status"] = *stored_status;

        workspace::noting_activity(open, access, table, id, [&](Store& inner) {
            orvik_sync::document_edit::save(inner, table, command, lines, view, pricing);
        });

        if (!incoming_status || !stored_status || *incoming_status == *stored_status) return;
        std::optional<json> after = store.entity(table).by_id(id);
        if (!after) return;
        (*after)["status"] = *incoming_status;
        auto version = after->find("version");
        if (version != after->end() && version->is_number_integer() && !version->is_number_unsigned())
            *version = version->get<std::int64_t>() + 1;
        save_document_open(open, kind, id, *after, lines, access);
    });
}

// Causal editing takes part for the table and this view's form.
bool causal_edit(Store& store, const std::string& table, const json& view) {
    if (!orvik_store::causal_fields::enabled(store)) return false;
    if (table != "products" && !orvik_store::causal_fields::adoption_enabled(store)) return false;
    const json version = view.is_object() ? view.value("version", json()) : json();
    if (version.is_number_integer() && version.get<std::int64_t>() == 2 &&
        !orvik_store::causal_fields::adoption_enabled(store))
        return false;
    return true;
}

bool has_shared_history(const json& view) {
    if (!view.is_object()) return false;
    const json history = view.value("history", json());
    return (history.is_array() && !history.empty()) || view.value("enabled", json()) == json(true);
}

}  // namespace

bool status_change_only(Open& open, std::string_view header_table, const std::string& document_id, const json& header,
                        const std::vector<json>& lines, const json& pricing) {
    Store& store = *open.store;
    const std::vector<snapshots::Event> events = snapshots::events(store, header_table, document_id);
    const std::optional<snapshots::Event> head = snapshots::head_of(events, true);
    json base;
    if (head) {
        base = json::parse(head->snapshot);
    } else if (!events.empty()) {
        return false;
    } else {
        auto documents = snapshots::repository(store, header_table);
        std::optional<json> stored = documents.header().by_id(document_id);
        if (!stored) return false;
        base = snapshots::snapshot(header_table, *stored, documents.lines_for(document_id), pricing);
    }
    const json observed =
        snapshots::snapshot_with_observed(header_table, header, lines, base.value("pricing", json()), base);
    return snapshots::equivalent(observed, base);
}

std::string document_edit_view(Handle handle, DocumentKind kind, const std::string& document_id,
                               const std::string& pricing) {
    const json options = workspace::parse_json(pricing);
    return registry::with_open(handle, [&](Open& open) {
        Store& store = *open.store;
        const std::string table(plain_document_repository(store, kind).header().table().name);
        return orvik_common::json::write_json(snapshots::edit_view(store, table, document_id, options));
    });
}

void save_document_edit(Handle handle, DocumentKind kind, const std::string& header, const std::string& lines,
                        const std::string& edit_view, const std::string& pricing, WriteAccess access) {
    const json parsed_header = workspace::parse_row(header);
    const std::vector<json> parsed_lines = workspace::parse_rows(lines);
    const json view = workspace::parse_json(edit_view);
    const json options = workspace::parse_json(pricing);
    registry::with_open(handle, [&](Open& open) {
        refuse_business_write(open, access);
        Store& store = *open.store;
        const std::string table(plain_document_repository(store, kind).header().table().name);
        const std::optional<std::string> id = Fields(parsed_header).optional_text("id");
        if (!id) throw error::BridgeError(kHeaderWithoutId);
        json incoming = parsed_header;
        orvik_store::store::apply_stored_fields(store, table, incoming);
        if (status_change_only(open, table, *id, incoming, parsed_lines, options))
            save_document_open(open, kind, *id, incoming, parsed_lines, access);
        else
            save_edit_command(open, kind, table, *id, incoming, parsed_lines, view, options, access);
    });
}

std::string entity_edit_view(Handle handle, const std::string& table, const std::string& record_id) {
    return registry::with_store(handle, [&](Store& store) {
        return orvik_common::json::write_json(orvik_store::causal_fields::edit_view_for(store, table, record_id));
    });
}

std::string product_edit_view(Handle handle, const std::string& product_id) {
    return entity_edit_view(handle, "products", product_id);
}

void save_entity_edit(Handle handle, const std::string& table, const std::string& row, const std::string& edit_view,
                      const std::string& changes, WriteAccess access) {
    const json parsed_row = workspace::parse_row(row);
    const json view = workspace::parse_json(edit_view);
    const json parsed_changes = workspace::parse_json(changes);
    registry::with_open(handle, [&](Open& open) {
        refuse_business_write(open, access);
        if (causal_edit(*open.store, table, view)) {
            workspace::noting_activity(open, access, table, Fields(parsed_row).optional_text("id"), [&](Store& store) {
                orvik_sync::product_edit::save_for(store, table, parsed_row, view, parsed_changes);
            });
            return;
        }
        if (has_shared_history(view)) throw error::BridgeError(kSharedFieldsUnsupported);
        workspace::save_intent_row_asking(open, table, parsed_row, access, true);
    });
}

void save_product_edit(Handle handle, const std::string& row, const std::string& edit_view, const std::string& changes,
                       WriteAccess access) {
    save_entity_edit(handle, "products", row, edit_view, changes, access);
}

}  // namespace orvik_bridge::api::documents
