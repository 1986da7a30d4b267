#include "orvik_store/policy_proposals/policy_proposals.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::policy_proposals {

using nlohmann::json;
using orvik_common::json::Fields;

namespace {

constexpr const char* kProposalColumns =
    "submission_key,author_id,origin,body_json,expected_version,created_at,attempts,last_attempt_at,last_error,"
    "publication_json";

std::optional<json> proposal_parsed(const json& value) {
    if (!value.is_string()) return std::nullopt;
    try {
        return orvik_common::json::parse(value.get_ref<const std::string&>());
    } catch (const orvik_common::json::ParseError&) {
        return std::nullopt;
    }
}

bool proposal_time_fits(const json& value) {
    return value.is_number_integer() && (value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT64_MAX : true);
}

// The member when it is text, else the empty text.
std::string proposal_text_or_empty(const json& object, const char* name) {
    const json& value = Fields(object).at(name);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::optional<std::string> proposal_optional_text(const sqlite::Statement& row, int index) {
    if (row.is_null(index)) return std::nullopt;
    return row.column_text(index);
}

Proposal proposal_read(const sqlite::Statement& row) {
    Proposal proposal;
    proposal.submission_key = row.column_text(0);
    proposal.author_id = row.column_text(1);
    proposal.origin = row.column_text(2);
    proposal.body_json = row.column_text(3);
    proposal.expected_version = row.column_int(4);
    proposal.created_at = row.column_int(5);
    proposal.attempts = row.column_int(6);
    if (!row.is_null(7)) proposal.last_attempt_at = row.column_int(7);
    proposal.last_error = proposal_optional_text(row, 8);
    proposal.publication_json = proposal_optional_text(row, 9);
    return proposal;
}

json proposal_archived(const std::string& company_id, const Proposal& proposal) {
    return json{{"bodyJson", proposal.body_json},
                {"companyId", company_id},
                {"createdAt", proposal.created_at},
                {"origin", proposal.origin}};
}

}  // namespace

void create_table(sqlite::Connection& connection) {
    connection.exec(
        "CREATE TABLE IF NOT EXISTS native_policy_proposals("
        "company_id TEXT NOT NULL,"
        "submission_key TEXT NOT NULL,"
        "author_id TEXT NOT NULL,"
        "origin TEXT NOT NULL,"
        "body_json TEXT NOT NULL,"
        "expected_version INTEGER NOT NULL,"
        "created_at INTEGER NOT NULL,"
        "attempts INTEGER NOT NULL DEFAULT 0,"
        "last_attempt_at INTEGER,"
        "last_error TEXT,"
        "publication_json TEXT,"
        "PRIMARY KEY(company_id,submission_key))");
}

std::optional<Proposal> get(store::Store& store, std::string_view submission_key) {
    create_table(store.connection());
    auto statement = store.connection().prepare(std::string("SELECT ") + kProposalColumns +
                                                " FROM native_policy_proposals WHERE company_id=?1 AND "
                                                "submission_key=?2");
    statement.bind(1, store.company_id()).bind(2, submission_key);
    if (!statement.step()) return std::nullopt;
    return proposal_read(statement);
}

Proposal enqueue(store::Store& store, std::string_view author_id, std::string_view origin, std::string_view body_json,
                 std::int64_t created_at) {
    // Named locals: clang 14 cannot capture structured bindings in a lambda.
    const auto checked = validate(author_id, origin, body_json);
    const std::string& submission_key = checked.first;
    const std::int64_t expected_version = checked.second;
    return store.transaction([&](store::Store& s) {
        if (auto stored = get(s, submission_key)) {
            if (stored->author_id == author_id && stored->origin == origin && stored->body_json == body_json)
                return *stored;
            throw store::StoreError::write_refused("This policy submission key already belongs to different intent.");
        }
        auto insert = s.connection().prepare(
            "INSERT INTO native_policy_proposals(company_id,submission_key,author_id,origin,body_json,"
            "expected_version,created_at) VALUES(?1,?2,?3,?4,?5,?6,?7)");
        insert.bind(1, s.company_id())
            .bind(2, submission_key)
            .bind(3, author_id)
            .bind(4, origin)
            .bind(5, body_json)
            .bind(6, expected_version)
            .bind(7, created_at);
        insert.execute();
        auto stored = get(s, submission_key);
        if (!stored) throw store::StoreError::write_refused("Policy proposal was not retained.");
        return *stored;
    });
}

json export_archived(store::Store& store) {
    create_table(store.connection());
    auto statement = store.connection().prepare(std::string("SELECT ") + kProposalColumns +
                                                " FROM native_policy_proposals WHERE company_id=?1 ORDER BY "
                                                "created_at, submission_key");
    statement.bind(1, store.company_id());
    json archived = json::array();
    while (statement.step()) archived.push_back(proposal_archived(store.company_id(), proposal_read(statement)));
    return archived;
}

json snapshot(store::Store& store, const json& previous) {
    json archived = json::array();
    const json stored = export_archived(store);
    std::set<std::string> stored_keys;
    for (const json& element : stored) {
        const auto body = proposal_parsed(element.at("bodyJson"));
        if (body) stored_keys.insert(proposal_text_or_empty(*body, "submissionKey"));
    }
    if (!previous.is_null()) {
        if (!previous.is_array()) throw store::StoreError::write_refused("Invalid archived policy proposals.");
        for (const json& element : previous) {
            const json& company = Fields(element).at("companyId");
            if (!(company.is_string() && company == store.company_id()) ||
                !proposal_time_fits(Fields(element).at("createdAt"))) {
                throw store::StoreError::write_refused("Archived policy proposal scope is invalid.");
            }
            const auto body = proposal_parsed(Fields(element).at("bodyJson"));
            if (!body) throw store::StoreError::write_refused("Invalid archived policy proposal.");
            // The store's own row of the same submission key wins.
            const json& key = Fields(*body).at("submissionKey");
            if (key.is_string() && stored_keys.contains(key.get<std::string>())) continue;
            archived.push_back(json{{"bodyJson", element.at("bodyJson")},
                                    {"companyId", company},
                                    {"createdAt", element.at("createdAt")},
                                    {"origin", Fields(element).at("origin")}});
        }
    }
    for (const json& element : stored) archived.push_back(element);
    return archived;
}

void restore_archived(store::Store& store, const json& proposals) {
    if (!proposals.is_array()) throw store::StoreError::write_refused("Invalid archived policy proposals.");
    store.transaction([&](store::Store& s) {
        for (const json& element : proposals) {
            const json& company = Fields(element).at("companyId");
            if (!(company.is_string() && company == s.company_id()))
                throw store::StoreError::write_refused("Archived policy proposals belong to another company.");
            const auto body = proposal_parsed(Fields(element).at("bodyJson"));
            if (!body) throw store::StoreError::write_refused("Invalid archived policy proposal.");
            const json& created_at = Fields(element).at("createdAt");
            if (!proposal_time_fits(created_at)) throw store::StoreError::write_refused("Invalid proposal timestamp.");
            enqueue(s, proposal_text_or_empty(*body, "workspaceUserId"), proposal_text_or_empty(element, "origin"),
                    element.at("bodyJson").get_ref<const std::string&>(), created_at.get<std::int64_t>());
        }
    });
}

}  // namespace orvik_store::policy_proposals
