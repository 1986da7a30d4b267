#include <nlohmann/json.hpp>

#include "orvik_bridge/api/documents/documents.hpp"
#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_bridge/api/workspace/write_wiring.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/outbox/pending_mutation_sink.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/store/stored_fields.hpp"

namespace orvik_bridge::api::documents {

using orvik_store::outbox::MutationSink;
using orvik_store::outbox::PendingMutationSink;
using orvik_store::store::DocumentRepository;
using orvik_store::store::Store;
using registry::Open;
namespace snapshots = orvik_store::document_snapshots;

namespace {

struct KindTables {
    const char* header;
    const char* lines;
};

KindTables tables_of(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::SalesOrder:
            return {"sales_orders", "sales_order_lines"};
        case DocumentKind::PurchaseOrder:
            return {"purchase_orders", "purchase_order_lines"};
        case DocumentKind::SalesQuote:
            return {"sales_quotes", "sales_quote_lines"};
    }
    // Only a fault of the App's message decoding gets here.
    throw error::WorkspacePanic("document kind " + std::to_string(static_cast<std::uint32_t>(kind)) + " is not known");
}

std::optional<std::string> document_refusal(Open& open, DocumentKind kind, WriteAccess access) {
    KindTables tables = tables_of(kind);
    std::optional<std::string> refusal;
    if (access == workspace::kBusinessData)
        refusal = workspace::business_write_refusal(*open.store, *open.write_refusal);
    if (!refusal) refusal = workspace::lan_seat_refusal(open.lan_seat, tables.header, access);
    if (!refusal) refusal = workspace::lan_seat_refusal(open.lan_seat, tables.lines, access);
    return refusal;
}

// An enrolled document changes its content only through a document edit; a
// plain save may change only what its snapshot leaves out.
void check_snapshot_guards(Store& store, std::string_view header_table, const std::string& document_id,
                           const nlohmann::json& header, const std::vector<nlohmann::json>& lines) {
    if (auto refusal = orvik_store::quotes::guard_conversion(store, header_table, document_id))
        throw error::BridgeError(*refusal);
    if (!snapshots::enrolled(store, header_table, document_id)) return;
    std::optional<snapshots::Event> head =
        snapshots::head_of(snapshots::events(store, header_table, document_id), true);
    if (!head) throw error::BridgeError(snapshots::kResolutionRequired);
    const nlohmann::json head_snapshot = nlohmann::json::parse(head->snapshot);
    const nlohmann::json candidate = snapshots::snapshot_with_observed(
        header_table, header, lines, head_snapshot.value("pricing", nlohmann::json()), head_snapshot);
    if (!snapshots::equivalent(candidate, head_snapshot)) throw error::BridgeError(snapshots::kReopenEditForm);
}

}  // namespace

const char* header_table_of(DocumentKind kind) { return tables_of(kind).header; }

DocumentRepository plain_document_repository(Store& store, DocumentKind kind) {
    switch (kind) {
        case DocumentKind::SalesOrder:
            return store.sales_orders();
        case DocumentKind::PurchaseOrder:
            return store.purchase_orders();
        case DocumentKind::SalesQuote:
            return store.sales_quotes();
    }
    tables_of(kind);  // throws
    throw error::WorkspacePanic("unreachable");
}

DocumentRepository document_repository(Open& open, DocumentKind kind, WriteAccess access) {
    DocumentRepository repository = plain_document_repository(*open.store, kind);
    std::optional<std::string> refusal = document_refusal(open, kind, access);

    const bool outbox = access == workspace::kBusinessData || access == workspace::kAppAudit;
    const bool activity = access == workspace::kBusinessData && !open.lan_seat && open.activity_context.has_value();
    const bool lan_seat = open.lan_seat;
    std::string company_id = open.store->company_id();
    std::shared_ptr<const nlohmann::json> group = open.current_terminal_group;
    Open* wired = &open;
    auto make_hooks = [=]() -> std::unique_ptr<MutationSink> {
        std::unique_ptr<MutationSink> sink;
        if (outbox) {
            auto queue =
                std::make_unique<PendingMutationSink>(PendingMutationSink(company_id).with_terminal_group(group.get()));
            // The value the App's open transaction holds at the moment of the write.
            queue->hub_schema_version = wired->origin_preparation;
            queue->lan_till = lan_seat;
            sink = std::move(queue);
        }
        return workspace::with_activity(*wired, activity, std::move(sink));
    };
    return std::move(repository).with_write_policy(std::move(refusal)).with_mutations(make_hooks);
}

void save_document_open(Open& open, DocumentKind kind, const std::string& document_id, const nlohmann::json& header,
                        const std::vector<nlohmann::json>& lines, WriteAccess access) {
    auto save = [&](Store& store) {
        std::string_view header_table = plain_document_repository(store, kind).header().table().name;
        nlohmann::json saved = header;
        orvik_store::store::apply_stored_fields(store, header_table, saved);
        if (access == workspace::kBusinessData || access == workspace::kAppAudit)
            check_snapshot_guards(store, header_table, document_id, saved, lines);
        document_repository(open, kind, access).save_with_lines(saved, document_id, lines);
        if (access == workspace::kReplicated) snapshots::reproject(store, header_table, document_id);
    };
    if (access == workspace::kReplicated)
        open.store->with_replication(save);
    else
        open.store->transaction(save);
}

void save_document_wired(Handle handle, DocumentKind kind, nlohmann::json header, std::vector<nlohmann::json> lines,
                         WriteAccess access) {
    auto id = header.find("id");
    if (id == header.end() || !id->is_string()) throw error::BridgeError(kHeaderWithoutId);
    std::string document_id = id->get<std::string>();
    registry::with_open(handle,
                        [&](Open& open) { save_document_open(open, kind, document_id, header, lines, access); });
}

void save_document(Handle handle, DocumentKind kind, const std::string& header, const std::string& lines,
                   WriteAccess access) {
    nlohmann::json parsed_header = workspace::parse_row(header);
    std::vector<nlohmann::json> parsed_lines = workspace::parse_rows(lines);
    save_document_wired(handle, kind, std::move(parsed_header), std::move(parsed_lines), access);
}

void apply_replicated_document(Handle handle, DocumentKind kind, const std::string& header, const std::string& lines) {
    save_document(handle, kind, header, lines, workspace::kReplicated);
}

std::string document_lines(Handle handle, DocumentKind kind, const std::string& document_id) {
    return registry::with_store(handle, [&](Store& store) {
        return orvik_common::json::write_json(
            nlohmann::json(plain_document_repository(store, kind).lines_for(document_id)));
    });
}

std::string next_document_number(Handle handle, DocumentKind kind, const std::string& prefix) {
    return registry::with_store(
        handle, [&](Store& store) { return plain_document_repository(store, kind).next_number(prefix); });
}

}  // namespace orvik_bridge::api::documents
