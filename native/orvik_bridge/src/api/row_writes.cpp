#include "orvik_bridge/api/row_writes.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/write_refusals.hpp"
#include "orvik_bridge/api/write_wiring.hpp"
#include "orvik_store/pending_mutation_sink.hpp"
#include "orvik_store/store.hpp"

namespace orvik_bridge::api::workspace {

using orvik_store::entity_repository::EntityRepository;
using orvik_store::mutation_sink::MutationSink;
using orvik_store::mutation_sink::PendingMutationSink;

namespace {

nlohmann::json parse_json(const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw BridgeError(error.what());
    }
}

std::unique_ptr<MutationSink> outbox_sink(registry::Open& open, WriteAccess access) {
    if (access != kBusinessData && access != kAppAudit) return nullptr;
    PendingMutationSink sink =
        PendingMutationSink(open.store->company_id()).with_terminal_group(open.current_terminal_group.get());
    sink.lan_till = open.lan_seat;
    return std::make_unique<PendingMutationSink>(std::move(sink));
}

}  // namespace

nlohmann::json parse_row(const std::string& text) {
    nlohmann::json row = parse_json(text);
    if (!row.is_object()) throw BridgeError(kRowNotObject);
    return row;
}

std::vector<nlohmann::json> parse_rows(const std::string& text) {
    nlohmann::json rows = parse_json(text);
    if (!rows.is_array()) throw BridgeError(kRowsNotArray);
    std::vector<nlohmann::json> parsed;
    parsed.reserve(rows.size());
    for (auto& row : rows) {
        if (!row.is_object()) throw BridgeError(kRowNotObject);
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
    return std::move(repository).with_adjustment_checks(access == kBusinessData);
}

void save_intent_row_asking(registry::Open& open, std::string_view table, const nlohmann::json& row,
                            WriteAccess access, bool asking) {
    if (auto refusal = lan_invoice_refusal(open, table, row, access, false)) throw BridgeError(*refusal);
    EntityRepository repository = entity(open, table, access);
    if (!asking) repository = std::move(repository).with_adjustment_checks(false);
    repository.save(row);
}

}  // namespace orvik_bridge::api::workspace
