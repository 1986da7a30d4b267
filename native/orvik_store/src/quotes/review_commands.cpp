#include "orvik_store/quotes/review_commands.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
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

constexpr const char* kReviewMarker = "__legacy_quote_review";

bool is_true(const json& value, std::string_view key) {
    const json* found = Fields(value).find(key);
    return found != nullptr && found->is_boolean() && found->get<bool>();
}

bool has_substance(std::string_view text) { return text.find_first_not_of(" \t\n\r\f\v") != std::string_view::npos; }

json copied(const json& context, std::string_view key) {
    const json* found = Fields(context).find(key);
    return found != nullptr ? *found : json();
}

// The seven members of the captured context that the command carries.
json command_context(const json& context) {
    json picked = json::object();
    for (const char* key :
         {"companyId", "sourceId", "sourceFingerprint", "sourceHead", "targetId", "targetFingerprint", "targetHead"})
        picked[key] = copied(context, key);
    return picked;
}

json offer_target(store::Store& store, const json& context, const json& fresh_offer) {
    const std::string* id = Fields(fresh_offer).find_text("id");
    if (id == nullptr) refuse(kMissingOfferId);
    if (store.entity("sales_quotes").by_id(*id) || outbox::is_retired(store, "sales_quotes", *id))
        refuse(kOfferNotFresh);
    const json snapshot = copied(copied(context, "source"), "snapshot");
    const json* lines = Fields(snapshot).find("lines");
    if (lines == nullptr || !lines->is_array()) refuse(kMissingLines);
    return {{"date", copied(fresh_offer, "date")},
            {"id", *id},
            {"lineIds", quotes::line_ids(*lines)},
            {"number", copied(fresh_offer, "number")}};
}

}  // namespace

json reviewer(store::Store& store, std::string_view user_id) {
    std::optional<json> user = store.entity("app_users").by_id(user_id);
    if (!user) refuse(kReviewerRequired);
    if (const json* deleted = Fields(*user).find("deleted_at");
        deleted != nullptr && !deleted->is_null() &&
        !(deleted->is_string() && deleted->get_ref<const std::string&>().empty()))
        refuse(kReviewerRequired);
    if (outbox::is_retired(store, "app_users", user_id)) refuse(kReviewerRequired);
    const std::string* role = Fields(*user).find_text("role");
    if (role == nullptr || (*role != "owner" && *role != "admin")) refuse(kReviewerRequired);
    const json* active = Fields(*user).find("is_active");
    const bool is_active = active != nullptr && ((active->is_boolean() && active->get<bool>()) ||
                                                 (active->is_number_integer() && active->get<std::int64_t>() == 1));
    if (!is_active) refuse(kReviewerRequired);
    const json* name = Fields(*user).find("name");
    return {{"localName", name != nullptr ? *name : json("")}, {"localUserId", std::string(user_id)}};
}

bool contains(const json& value, const std::vector<std::string>& ids) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        for (const auto& id : ids)
            if (text == id) return true;
        return false;
    }
    if (value.is_array() || value.is_object()) {
        for (const auto& element : value)
            if (contains(element, ids)) return true;
    }
    return false;
}

void refuse_pending(store::Store& store, std::string_view source_id, const std::optional<std::string>& target_id) {
    std::vector<std::string> ids{std::string(source_id)};
    if (target_id) ids.push_back(*target_id);
    for (const auto& item : outbox::read_pending_mutations(store.connection(), store.company_id())) {
        bool named = false;
        for (const auto& id : ids) named = named || item.record_id == id;
        if (named || (item.payload && contains(*item.payload, ids))) refuse(kUnresolvedWork);
    }
}

void retain_review(store::Store& store, const outbox::PendingMutation& item, const std::optional<std::string>& peer,
                   const json* context, std::string_view reviewer_id) {
    quotes::ensure_review_tables(store);
    const std::string body = orvik_common::json::write_json(quotes::wire_form(item));
    auto& found = store.connection().cached(
        "SELECT body,peer,reviewer_id FROM sync_quote_review_intents WHERE company_id=?1 AND id=?2");
    found.bind(1, store.company_id()).bind(2, item.id);
    if (found.step()) {
        const bool same = found.column_text(0) == body &&
                          (found.is_null(1) ? !peer : (peer && found.column_text(1) == *peer)) && !found.is_null(2) &&
                          found.column_text(2) == reviewer_id;
        found.reset();
        if (!same) refuse(kReviewIdentityReused);
        return;
    }
    found.reset();
    std::optional<std::string> context_text;
    if (context != nullptr) context_text = orvik_common::json::write_json(*context);
    quotes::execute(store,
                    "INSERT INTO sync_quote_review_intents(company_id,id,source_id,body,context,peer,reviewer_id) "
                    "VALUES(?1,?2,?3,?4,?5,?6,?7)",
                    item.id, {item.record_id, body, context_text, peer, std::string(reviewer_id)});
}

bool valid_original(store::Store& store, const outbox::PendingMutation& item) {
    if (item.table != "sales_quotes" || item.operation != "update") return false;
    const json wire = quotes::wire_form(item);
    if (!quotes::is_integer_one(wire, "originProtocolVersion") ||
        !quotes::is_integer_one(wire, "reviewProtocolVersion"))
        return false;
    if (wire["payload"] != json{{"companyId", store.company_id()}, {"id", item.record_id}}) return false;
    const json review = copied(wire, "legacyQuoteReview");
    if (!quotes::is_integer_one(review, "version")) return false;
    const json context = copied(review, "context");
    const std::string* company = Fields(context).find_text("companyId");
    const std::string* source = Fields(context).find_text("sourceId");
    return company != nullptr && *company == store.company_id() && source != nullptr && *source == item.record_id;
}

bool review_proof(store::Store& store, const outbox::PendingMutation& item) {
    if (!valid_original(store, item)) return false;
    const json* command = Fields(*item.payload).find(kReviewMarker);
    if (command == nullptr) return false;
    std::optional<json> result = quotes::review_for_source(store, item.record_id);
    if (!result) return false;
    return quotes::answers(*result, item.id, store.company_id(), item.record_id, *command);
}

json review_view(store::Store& store, std::string_view source_id) {
    quotes::ensure_review_tables(store);
    json intents = quotes::intent_list(
        store,
        "SELECT id,body,context,active,error FROM sync_quote_review_intents WHERE company_id=?1 AND source_id=?2 "
        "ORDER BY rowid",
        source_id);
    std::optional<json> review = quotes::review_for_source(store, source_id);
    return {{"enabled", quotes::reviews_enabled(store)},
            {"floorActive", quotes::review_floor(store)},
            {"intents", std::move(intents)},
            {"review", review ? std::move(*review) : json()},
            {"supported", quotes::reviews_supported(store)}};
}

json submit_review(store::Store& store, const json& context, std::string_view decision, std::string_view reason,
                   const json& fresh_offer, std::string_view user_id) {
    return store.transaction([&](store::Store& tx) -> json {
        if (!quotes::reviews_enabled(tx)) refuse(kDisabled);
        json reviewer_object = reviewer(tx, user_id);
        const std::string* source_id = Fields(context).find_text("sourceId");
        if (source_id == nullptr) refuse(kMissingSource);
        const json source = copied(context, "source");
        const std::string* company = Fields(context).find_text("companyId");
        const json source_row = copied(source, "row");
        const std::string* row_id = Fields(source_row).find_text("id");
        if (company == nullptr || *company != tx.company_id() || row_id == nullptr || *row_id != *source_id ||
            Fields(context).find_text("sourceFingerprint") == nullptr || is_true(source, "retired"))
            refuse(kScopeMismatch);
        if (auto accepted = quotes::review_for_source(tx, *source_id))
            return {{"review", std::move(*accepted)}, {"state", "accepted"}};
        if (quotes::review_pending(tx, *source_id)) return {{"state", "pending"}};
        if ((decision != "newOffer" && decision != "linkOrder") || !has_substance(reason)) refuse(kExplainDecision);
        std::optional<std::string> target_id;
        if (const std::string* target = Fields(context).find_text("targetId")) target_id = *target;
        refuse_pending(tx, *source_id, target_id);
        if (decision == "linkOrder") {
            const json target = copied(context, "target");
            const json* row = Fields(target).find("row");
            if (!target_id || is_true(target, "retired") || row == nullptr || row->is_null()) refuse(kMissingOrder);
        }
        json command = {
            {"context", command_context(context)}, {"decision", std::string(decision)},      {"id", quotes::new_uuid()},
            {"reason", std::string(reason)},       {"reviewer", std::move(reviewer_object)}, {"version", 1}};
        if (decision == "newOffer") command["target"] = offer_target(tx, context, fresh_offer);
        const auto original = quotes::make_item("update", *source_id,
                                                {{"__legacy_quote_review", std::move(command)},
                                                 {"__origin_protocol_version", 1},
                                                 {"__review_protocol_version", 1},
                                                 {"company_id", tx.company_id()},
                                                 {"id", *source_id}});
        retain_review(tx, original, std::nullopt, &context, user_id);
        quotes::enqueue(tx, original);
        return {{"commandId", original.id}, {"state", "pending"}};
    });
}

json archive_review(store::Store& store, std::string_view source_id, bool lan_client) {
    return store.transaction([&](store::Store& tx) {
        quotes::ensure_review_tables(tx);
        quotes::withdraw(tx, source_id, kReviewMarker, "sync_quote_review_intents", "review_archive", lan_client);
        return review_view(tx, source_id);
    });
}

}  // namespace orvik_store::quotes
