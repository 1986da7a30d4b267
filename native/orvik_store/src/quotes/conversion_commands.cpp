#include "orvik_store/quotes/conversion_commands.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/quotes/originals.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "quotes/review_sql.hpp"

namespace orvik_store::quotes {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;
using quotes::refuse;

constexpr const char* kConversionMarker = "__quote_conversion";
constexpr const char* kQuotes = "sales_quotes";

bool text_equals(const json& value, std::string_view key, std::string_view expected) {
    const std::string* text = Fields(value).find_text(key);
    return text != nullptr && *text == expected;
}

json intents(store::Store& store, std::string_view quote_id) {
    quotes::ensure_conversion_tables(store);
    return quotes::intent_list(
        store,
        "SELECT id,body,error,active FROM sync_quote_conversion_intents WHERE company_id=?1 AND source_id=?2 ORDER BY "
        "rowid",
        quote_id);
}

// Steps that prove the observed view is the quote's accepted, unblocked head;
// answers the head snapshot.
json accepted_head(store::Store& store, std::string_view quote_id, const json& observed) {
    const auto events = document_snapshots::events(store, kQuotes, quote_id);
    const auto head = document_snapshots::head_of(events, false);
    if (!head) refuse(kSyncFirst);
    for (const auto& event : events)
        if (event.active && !event.accepted) refuse(kQuoteChanged);
    const json snapshot = quotes::parse_body(head->snapshot);
    const json* seen = Fields(observed).find("snapshot");
    if (!text_equals(observed, "parent", head->operation_id) ||
        !document_snapshots::equivalent(seen != nullptr ? *seen : json(), snapshot))
        refuse(kQuoteChanged);
    if (document_snapshots::projection_blocked(store, kQuotes, quote_id)) refuse(kQuoteChanged);
    return snapshot;
}

void check_status(store::Store& store, std::string_view quote_id, const json& observed) {
    std::optional<json> stored = store.entity(kQuotes).by_id(quote_id);
    if (!stored) refuse(kQuoteMissing);
    const json* row = Fields(observed).find("row");
    const std::string* seen = row != nullptr ? Fields(*row).find_text("status") : nullptr;
    const std::string* status = Fields(*stored).find_text("status");
    const bool agree = (seen == nullptr && status == nullptr) || (seen && status && *seen == *status);
    if (!agree || status == nullptr || (*status != "sent" && *status != "draft")) refuse(kStatusRefused);
}

}  // namespace

json conversion_view(store::Store& store, std::string_view quote_id) {
    return store.transaction([&](store::Store& tx) {
        json answer = document_snapshots::edit_view(
            tx, kQuotes, quote_id, json{{"mode", "disabled"}, {"ratePercent", 0}, {"rounding", "nearest"}});
        answer["conversionSupported"] = quotes::conversions_supported(tx);
        answer["conversionFloorKnown"] = quotes::conversion_floor_known(tx);
        answer["conversionFloor"] = quotes::conversion_floor(tx);
        answer["conversionEnabled"] = quotes::conversions_enabled(tx);
        std::optional<json> conversion = quotes::conversion_for_source(tx, quote_id);
        answer["conversion"] = conversion ? std::move(*conversion) : json();
        answer["conversionIntents"] = intents(tx, quote_id);
        return answer;
    });
}

json submit_conversion(store::Store& store, std::string_view quote_id, const json& observed_view,
                       std::string_view target_id, std::string_view target_number, std::string_view date) {
    return store.transaction([&](store::Store& tx) -> json {
        quotes::refuse_authoring(tx);
        if (!quotes::conversions_enabled(tx)) refuse(kUnsupported);
        if (auto converted = quotes::conversion_for_source(tx, quote_id))
            return {{"conversion", std::move(*converted)}, {"state", "accepted"}};
        if (quotes::conversion_pending(tx, quote_id)) return {{"state", "pending"}};
        if (!text_equals(observed_view, "companyId", tx.company_id()) ||
            !text_equals(observed_view, "recordId", quote_id) || !text_equals(observed_view, "table", kQuotes))
            refuse(kViewScopeMismatch);
        const json head = accepted_head(tx, quote_id, observed_view);
        check_status(tx, quote_id, observed_view);
        if (auto refusal = document_snapshots::refuse_downstream(tx, kQuotes, quote_id)) refuse(*refusal);
        if (tx.entity("sales_orders").by_id(target_id) || outbox::is_retired(tx, "sales_orders", target_id))
            refuse(kTargetExists);
        const json* lines = Fields(head).find("lines");
        if (lines == nullptr || !lines->is_array() || lines->empty()) refuse(kNoLines);
        json command = {{"date", std::string(date)},
                        {"id", quotes::new_uuid()},
                        {"lineIds", quotes::line_ids(*lines)},
                        {"sourceHead", *Fields(observed_view).find_text("parent")},
                        {"targetId", std::string(target_id)},
                        {"targetNumber", std::string(target_number)},
                        {"version", 1}};
        json payload = {{"__origin_protocol_version", 1},
                        {"__quote_conversion", std::move(command)},
                        {"company_id", tx.company_id()},
                        {"id", std::string(quote_id)}};
        quotes::mark_authored(tx, payload);
        const auto original = quotes::make_item("update", quote_id, std::move(payload));
        retain_conversion(tx, original, std::nullopt);
        quotes::enqueue(tx, original);
        return {{"commandId", original.id}, {"state", "pending"}, {"targetId", std::string(target_id)}};
    });
}

json archive_conversion(store::Store& store, std::string_view quote_id, bool lan_client) {
    return store.transaction([&](store::Store& tx) {
        quotes::ensure_conversion_tables(tx);
        quotes::withdraw(tx, quote_id, kConversionMarker, "sync_quote_conversion_intents", "conversion_archive",
                         lan_client);
        return conversion_view(tx, quote_id);
    });
}

void retain_conversion(store::Store& store, const outbox::PendingMutation& item,
                       const std::optional<std::string>& peer) {
    quotes::ensure_conversion_tables(store);
    const std::string body = orvik_common::json::write_json(quotes::wire_form(item));
    auto& found =
        store.connection().cached("SELECT body,peer FROM sync_quote_conversion_intents WHERE company_id=?1 AND id=?2");
    found.bind(1, store.company_id()).bind(2, item.id);
    if (found.step()) {
        const bool same =
            found.column_text(0) == body && (found.is_null(1) ? !peer : (peer && found.column_text(1) == *peer));
        found.reset();
        if (!same) refuse(kConversionIdentityReused);
        return;
    }
    found.reset();
    quotes::execute(store,
                    "INSERT INTO sync_quote_conversion_intents(company_id,id,source_id,body,peer) "
                    "VALUES(?1,?2,?3,?4,?5)",
                    item.id, {item.record_id, body, peer});
}

bool conversion_proof(store::Store& store, const outbox::PendingMutation& item) {
    const json* command = item.payload ? Fields(*item.payload).find(kConversionMarker) : nullptr;
    if (command == nullptr) return false;
    std::optional<json> bundle = quotes::conversion_for_source(store, item.record_id);
    return bundle && quotes::answers(*bundle, item.id, store.company_id(), item.record_id, *command);
}

}  // namespace orvik_store::quotes
