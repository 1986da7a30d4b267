#include "orvik_bridge/api/workspace/row_writes.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/workspace/intent_rows.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_bridge/api/workspace/write_wiring.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/causal_fields/manifest.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/outbox/pending_mutation_sink.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"

namespace orvik_bridge::api::workspace {

using orvik_store::outbox::MutationSink;
using orvik_store::outbox::PendingMutationSink;
using orvik_store::store::EntityRepository;

namespace {

std::unique_ptr<MutationSink> outbox_sink(registry::Open& open, WriteAccess access) {
    if (access != kBusinessData && access != kAppAudit) return nullptr;
    PendingMutationSink sink =
        PendingMutationSink(open.store->company_id()).with_terminal_group(open.current_terminal_group.get());
    sink.lan_till = open.lan_seat;
    sink.hub_schema_version = open.origin_preparation;
    return std::make_unique<PendingMutationSink>(std::move(sink));
}

// The table itself, or its parent document table, with the column naming the document.
std::optional<std::pair<std::string_view, std::string_view>> governing_document(std::string_view table) {
    if (orvik_store::document_snapshots::governed(table))
        return std::pair<std::string_view, std::string_view>{table, "id"};
    auto parent = orvik_store::outbox::parent_for(table);
    if (parent && orvik_store::document_snapshots::governed(parent->first)) return parent;
    return std::nullopt;
}

// A partial save of a row of a document without snapshot history keeps the
// stored columns it does not name.
std::optional<nlohmann::json> merged_with_unenrolled_document(orvik_store::store::Store& store, std::string_view table,
                                                              const nlohmann::json& row) {
    auto governing = governing_document(table);
    auto id = row.find("id");
    if (!governing || id == row.end() || !id->is_string()) return std::nullopt;
    std::optional<nlohmann::json> stored = store.entity(table).by_id(id->get_ref<const std::string&>());
    if (!stored) return std::nullopt;
    auto key = stored->find(std::string(governing->second));
    const std::string document_id =
        key != stored->end() && key->is_string() ? key->get<std::string>() : id->get<std::string>();
    if (orvik_store::document_snapshots::enrolled(store, governing->first, document_id)) return std::nullopt;
    for (auto field = row.begin(); field != row.end(); ++field) (*stored)[field.key()] = field.value();
    return stored;
}

void save_wired(registry::Open& open, std::string_view table, const nlohmann::json& row, WriteAccess access,
                bool asking) {
    EntityRepository repository = entity(open, table, access);
    if (!asking) repository = std::move(repository).with_entry_checks(false);
    repository.save(row);
}

}  // namespace

nlohmann::json parse_json(const std::string& text) {
    try {
        return orvik_common::json::parse(text);
    } catch (const orvik_common::json::ParseError& e) {
        throw error::BridgeError(e.reader_text());
    }
}

nlohmann::json parse_row(const std::string& text) {
    nlohmann::json row = parse_json(text);
    if (!row.is_object()) throw error::BridgeError(kRowNotObject);
    return row;
}

std::vector<nlohmann::json> parse_rows(const std::string& text) {
    nlohmann::json rows = parse_json(text);
    if (!rows.is_array()) throw error::BridgeError(kRowsNotArray);
    std::vector<nlohmann::json> parsed;
    parsed.reserve(rows.size());
    for (auto& row : rows) {
        if (!row.is_object()) throw error::BridgeError(kRowNotObject);
        parsed.push_back(std::move(row));
    }
    return parsed;
}

EntityRepository entity(registry::Open& open, std::string_view table, WriteAccess access) {
    std::optional<std::string> refusal;
    if (access == kBusinessData) refusal = business_write_refusal(*open.store, *open.write_refusal);
    if (!refusal) refusal = lan_seat_refusal(open.lan_seat, table, access);

    EntityRepository repository = open.store->entity(table);
    repository.set_write_policy([refusal]() { return refusal; });

    bool note = access == kBusinessData && !open.lan_seat && open.activity_context.has_value();
    repository.set_mutations(with_activity(open, note, outbox_sink(open, access)));
    return std::move(repository).with_entry_checks(access == kBusinessData);
}

void save_intent_row_asking(registry::Open& open, std::string_view table, const nlohmann::json& row, WriteAccess access,
                            bool asking) {
    if (auto refusal = lan_invoice_refusal(open, table, row, access, false)) throw error::BridgeError(*refusal);
    if (access == kBusinessData || access == kAppAudit) {
        auto& store = *open.store;
        if (auto refusal = orvik_store::stock::guard_raw(store, table, row)) throw error::BridgeError(*refusal);
        if (auto refusal = orvik_store::document_snapshots::guard_legacy_row(store, table, row)) {
            throw error::BridgeError(*refusal);
        }
        if (auto merged = merged_with_unenrolled_document(store, table, row)) {
            save_wired(open, table, *merged, access, asking);
            return;
        }
        if (orvik_store::causal_fields::governed(table) && save_causal_intent(open, table, row, access)) return;
    }
    save_wired(open, table, row, access, asking);
}

}  // namespace orvik_bridge::api::workspace
