// The document edit command of this device.

#include <chrono>
#include <nlohmann/json.hpp>
#include <set>

#include "orvik_common/time/time_text.hpp"
#include "orvik_common/ids/uuid.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/quotes/originals.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "orvik_sync/document_edit/document_edit.hpp"
#include "orvik_sync/upload_queue/workspace_pending_mutation_store.hpp"

namespace orvik_sync::document_edit {

using orvik_common::json::Fields;

using nlohmann::json;
using orvik_store::store::Store;
using orvik_store::store::StoreError;
namespace snapshots = orvik_store::document_snapshots;

namespace {

[[noreturn]] void refuse(std::string_view sentence) { throw StoreError::replication(std::string(sentence)); }

void refuse_if(const std::optional<std::string>& refusal) {
    if (refusal) refuse(*refusal);
}

// The member, or nothing when absent (a present null is a value).
std::optional<json> member(const json& value, const char* key) {
    if (!value.is_object()) return std::nullopt;
    auto found = value.find(key);
    if (found == value.end()) return std::nullopt;
    return *found;
}

void check_scope(Store& store, std::string_view table, const std::string& id, const json& view) {
    const json version = Fields(view).at("version");
    const bool version_one = version.is_number_integer() && version.get<std::int64_t>() == 1;
    if (Fields(view).optional_text("table") != std::optional<std::string>(table) ||
        Fields(view).optional_text("recordId") != id || Fields(view).optional_text("companyId") != store.company_id() ||
        !version_one)
        refuse(kViewScopeMismatch);
}

void check_status(std::string_view table, const json& row, const std::optional<json>& stored, const json& view) {
    if (stored) {
        const std::optional<json> status = member(row, "status");
        if (status != member(*stored, "status") || status != member(Fields(view).at("row"), "status"))
            refuse(kStatusWithCommercial);
        return;
    }
    const json status = Fields(row).at("status");
    for (const json& allowed : snapshots::manifest()[std::string(table)]["creationStatuses"])
        if (allowed == status) return;
    refuse(kUnsupportedCreationStatus);
}

std::set<std::string> text_line_ids(const json& snapshot) {
    std::set<std::string> ids;
    const json lines = Fields(snapshot).at("lines");
    if (!lines.is_array()) return ids;
    for (const json& line : lines)
        if (auto id = Fields(line).optional_text("id")) ids.insert(*id);
    return ids;
}

// A line id that an earlier node held and the head no longer holds.
void check_removed_lines(const std::vector<snapshots::Event>& events, const snapshots::Event& head,
                         const std::set<std::string>& given) {
    const std::set<std::string> kept = text_line_ids(json::parse(head.snapshot));
    const snapshots::Event* visited = &head;
    // Each event is visited at most once, also when the parents loop.
    for (std::size_t step = 0; visited != nullptr && step < events.size(); ++step) {
        for (const std::string& id : text_line_ids(json::parse(visited->snapshot)))
            if (given.count(id) != 0 && kept.count(id) == 0) refuse(kRemovedLineNeedsFreshId);
        const snapshots::Event* parent = nullptr;
        if (visited->parent_id)
            for (const auto& event : events)
                if (event.operation_id == *visited->parent_id) parent = &event;
        visited = parent;
    }
}

std::set<std::string> check_line_identities(Store& store, std::string_view table, const std::string& id,
                                            const std::vector<json>& lines) {
    auto documents = snapshots::repository(store, table);
    const std::string line_table(documents.lines().table().name);
    std::set<std::string> seen;
    for (const json& line : lines) {
        std::optional<std::string> line_id = Fields(line).optional_text("id");
        if (!line_id) refuse(snapshots::kMissingLineId);
        if (!seen.insert(*line_id).second || orvik_store::outbox::is_retired(store, line_table, *line_id))
            refuse(kReusedLineId);
        if (std::optional<json> stored = documents.lines().by_id(*line_id)) {
            if (Fields(*stored).optional_text(documents.parent_column().c_str()) != id) refuse(kLineOfAnotherDocument);
        }
    }
    return seen;
}

snapshots::Event pending_node(std::string operation_id, std::optional<std::string> parent, const json& snapshot) {
    snapshots::Event event;
    event.operation_id = std::move(operation_id);
    event.parent_id = std::move(parent);
    event.snapshot = snapshot.dump();
    event.accepted = false;
    event.active = true;
    return event;
}

}  // namespace

std::string new_command_id() { return orvik_common::ids::new_uuid_v4(); }

void save(Store& store, std::string_view table, const json& row, const std::vector<json>& lines, const json& view,
          const json& pricing) {
    store.transaction([&](Store& s) {
        orvik_store::quotes::refuse_authoring(s);
        if (!snapshots::enabled(s)) refuse(kNotSupported);
        const std::optional<std::string> id = Fields(row).optional_text("id");
        if (snapshots::recovery_pending(s, std::string(table), id)) refuse(kNotSupported);
        if (!id) refuse(kMissingDocumentId);
        check_scope(s, table, *id, view);
        if (snapshots::projection_blocked(s, table, *id)) refuse(kHistorySyncing);
        refuse_if(orvik_store::quotes::guard_conversion(s, table, *id));
        refuse_if(snapshots::refuse_downstream(s, table, *id));

        const json snapshot =
            snapshots::snapshot_with_observed(table, row, lines, pricing, Fields(view).at("snapshot"));
        refuse_if(snapshots::validate_membership(s, table, *id, snapshot));
        const std::vector<snapshots::Event> events = snapshots::events(s, table, *id);
        const std::optional<snapshots::Event> head = snapshots::head_of(events, true);

        const std::optional<std::string> parent = Fields(view).optional_text("parent");
        const bool parent_ok =
            head ? parent == head->operation_id : (!parent || *parent == snapshots::kBaselineOperation);
        if (!parent_ok) refuse(kChangedAfterOpen);
        const bool first_save = !head;

        auto documents = snapshots::repository(s, table);
        const std::optional<json> stored = documents.header().by_id(*id);
        check_status(table, row, stored, view);

        const json base = Fields(view).at("base");
        if (first_save && stored) {
            json stored_snapshot =
                snapshots::snapshot(table, *stored, documents.lines_for(*id), Fields(base).at("pricing"));
            if (!snapshots::equivalent(base, stored_snapshot)) refuse(kBaselineChanged);
        } else if (first_save && parent == snapshots::kBaselineOperation) {
            refuse(kBaseMissing);
        }

        const std::set<std::string> given = check_line_identities(s, table, *id, lines);
        if (head) check_removed_lines(events, *head, given);

        const std::string command_id = new_command_id();
        if (first_save && stored)
            snapshots::insert(s, table, *id, pending_node(snapshots::kBaselineOperation, std::nullopt, base),
                              command_id, "local", std::nullopt);
        const std::string operation_id = new_command_id();
        snapshots::insert(s, table, *id, pending_node(operation_id, parent, snapshot), command_id, "local",
                          std::nullopt);

        json operation = {
            {"version", 1}, {"id", operation_id}, {"parent", parent ? json(*parent) : json()}, {"snapshot", snapshot}};
        if (!base.is_null()) operation["base"] = base;
        json payload = row;
        orvik_store::quotes::mark_authored(s, payload);
        if (table == "sales_quotes" && !stored && orvik_store::quotes::conversions_supported(s))
            orvik_store::quotes::set_conversion_floor(s, true);
        payload["__document_operation"] = std::move(operation);

        orvik_store::store::EntityRepository(s, table).save(row);
        snapshots::reproject(s, table, *id);

        orvik_store::outbox::PendingMutation item;
        item.id = command_id;
        item.table = std::string(table);
        item.operation = stored ? "update" : "insert";
        item.record_id = *id;
        item.created_at = orvik_common::time::rfc3339_utc(std::chrono::system_clock::now());
        item.payload = std::make_shared<const json>(std::move(payload));
        upload_queue::WorkspacePendingMutationStore(s.company_id(), s).enqueue(item);
    });
}

}  // namespace orvik_sync::document_edit
