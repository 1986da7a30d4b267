#include "orvik_store/authority/cloud_roster.hpp"

#include "orvik_core/replication/cloud_roster.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::authority {

namespace {

constexpr const char* kTable = "sync_cloud_memberships";

bool memberships_exist(sqlite::Connection& connection) { return connection.table_exists(kTable); }

std::optional<std::string> read_text(sqlite::Connection& connection, const char* sql, std::string_view company_id,
                                     std::string_view key) {
    if (!memberships_exist(connection)) return std::nullopt;
    auto& statement = connection.cached(sql);
    statement.bind(1, company_id).bind(2, key);
    std::optional<std::string> found;
    if (statement.step() && !statement.is_null(0)) found = statement.column_text(0);
    statement.reset();
    return found;
}

}  // namespace

std::optional<std::string> known_membership_id(sqlite::Connection& connection, std::string_view company_id,
                                               std::string_view user_id) {
    return read_text(connection, "SELECT membership_id FROM sync_cloud_memberships WHERE company_id=?1 AND user_id=?2",
                     company_id, user_id);
}

std::string membership_id_for(sqlite::Connection& connection, std::string_view company_id, std::string_view user_id) {
    if (auto known = known_membership_id(connection, company_id, user_id)) return *known;
    return orvik_core::replication::membership_record_id(company_id, user_id);
}

std::optional<std::string> user_for_membership(sqlite::Connection& connection, std::string_view company_id,
                                               std::string_view membership_id) {
    return read_text(connection, "SELECT user_id FROM sync_cloud_memberships WHERE company_id=?1 AND membership_id=?2",
                     company_id, membership_id);
}

std::optional<MembershipState> known_membership_state(sqlite::Connection& connection, std::string_view company_id,
                                                      std::string_view user_id) {
    if (!memberships_exist(connection)) return std::nullopt;
    auto& statement =
        connection.cached("SELECT role, is_active FROM sync_cloud_memberships WHERE company_id=?1 AND user_id=?2");
    statement.bind(1, company_id).bind(2, user_id);
    std::optional<MembershipState> state;
    if (statement.step() && !statement.is_null(1)) {
        MembershipState known;
        if (!statement.is_null(0)) known.role = statement.column_text(0);
        known.active = statement.column_int(1) != 0;
        state = known;
    }
    statement.reset();
    return state;
}

void remember_membership(sqlite::Connection& connection, std::string_view company_id, std::string_view user_id,
                         std::string_view membership_id, const std::optional<MembershipState>& state) {
    connection.exec(
        "CREATE TABLE IF NOT EXISTS sync_cloud_memberships (company_id TEXT NOT NULL, user_id TEXT NOT NULL, "
        "membership_id TEXT NOT NULL, role TEXT, is_active INTEGER, PRIMARY KEY (company_id, user_id))");
    auto& statement = connection.cached(
        "INSERT INTO sync_cloud_memberships (company_id, user_id, membership_id, role, is_active) "
        "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT(company_id, user_id) DO UPDATE SET "
        "membership_id = excluded.membership_id, "
        "role = CASE WHEN ?6 THEN excluded.role ELSE sync_cloud_memberships.role END, "
        "is_active = CASE WHEN ?6 THEN excluded.is_active ELSE sync_cloud_memberships.is_active END");
    statement.bind(1, company_id).bind(2, user_id).bind(3, membership_id);
    if (state && state->role) {
        statement.bind(4, *state->role);
    } else {
        statement.bind_null(4);
    }
    if (state) {
        statement.bind(5, state->active ? 1 : 0);
    } else {
        statement.bind_null(5);
    }
    statement.bind(6, state ? 1 : 0);
    statement.execute();
}

}  // namespace orvik_store::authority
