#include "orvik_store/authority/terminal_facts.hpp"

#include <sqlite3.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "orvik_common/json/json_fields.hpp"
#include "store/capability_flag.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/authority/terminal_origins.hpp"

namespace orvik_store::authority {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;

constexpr const char* kTerminals = "workspace_terminals";
constexpr const char* kOrigins = "sync_sale_origins";

[[noreturn]] void refuse_fact(const char* code) { throw store::StoreError::write_refused(code); }

bool is_terminal_table(std::string_view table) { return table == kTerminals || table == kOrigins; }

void check_table(std::string_view table) {
    if (!is_terminal_table(table)) refuse_fact("Invalid terminal fact table");
}

bool non_blank_text(const json& value) {
    return value.is_string() && !orvik_core::text::is_blank(value.get_ref<const std::string&>());
}

// Records may arrive with snake_case keys; the camelCase key wins when both are present.
void apply_aliases(json& record) {
    static constexpr std::array<std::pair<const char*, const char*>, 10> kAliases{{
        {"company_id", "companyId"},
        {"registration_id", "registrationId"},
        {"authority_hub_id", "authorityHubId"},
        {"sales_order_id", "salesOrderId"},
        {"terminal_id", "terminalId"},
        {"origin_hub_id", "originHubId"},
        {"terminal_name", "terminalName"},
        {"accepted_by_hub_id", "acceptedByHubId"},
        {"accepted_by_user_id", "acceptedByUserId"},
        {"created_at", "createdAt"},
    }};
    for (const auto& [snake, camel] : kAliases) {
        auto it = record.find(snake);
        if (it == record.end()) continue;
        json value = std::move(*it);
        record.erase(snake);
        if (!record.contains(camel)) record[camel] = std::move(value);
    }
}

void check_identity(const json& stored, const json& incoming, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (Fields(stored).at(key) != Fields(incoming).at(key)) refuse_fact("TERMINAL_FACT_IMMUTABLE");
    }
}

// A set-once member keeps its first non-null value.
void keep_set_once(const json& stored, json& incoming, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const json& kept = Fields(stored).at(key);
        if (kept.is_null()) continue;
        const json& offered = Fields(incoming).at(key);
        if (!offered.is_null() && offered != kept) refuse_fact("TERMINAL_FACT_IMMUTABLE");
        incoming[key] = kept;
    }
}

}  // namespace

void ensure_terminal_tables(sqlite::Connection& connection) {
    connection.exec(
        "CREATE TABLE IF NOT EXISTS workspace_terminals(company_id TEXT NOT NULL,id TEXT NOT NULL,body TEXT NOT "
        "NULL,PRIMARY KEY(company_id,id)); CREATE TABLE IF NOT EXISTS sync_sale_origins(company_id TEXT NOT "
        "NULL,id TEXT NOT NULL,body TEXT NOT NULL,PRIMARY KEY(company_id,id)); CREATE TABLE IF NOT EXISTS "
        "local_terminal_assignments(company_id TEXT NOT NULL,scope TEXT NOT NULL,terminal_id TEXT NOT "
        "NULL,PRIMARY KEY(company_id,scope)); CREATE TABLE IF NOT EXISTS local_terminal_capability(company_id "
        "TEXT PRIMARY KEY,supported INTEGER NOT NULL);");
}

json terminal_context_of(const json& registration) {
    return json{{"authorityHubId", Fields(registration).at("authorityHubId")},
                {"registrationId", Fields(registration).at("registrationId")},
                {"terminalId", Fields(registration).at("id")},
                {"version", 1}};
}

json validate_terminal_context(store::Store& store, const json& terminal_context) {
    const json& version = Fields(terminal_context).at("version");
    const bool shaped = terminal_context.is_object() && terminal_context.size() == 4 && version.is_number_integer() &&
                        version.get<long long>() == 1;
    if (!shaped || !Fields(terminal_context).at("terminalId").is_string()) refuse_fact("TERMINAL_ORIGIN_INVALID");
    ensure_terminal_tables(store.connection());
    const auto& terminal_id = Fields(terminal_context).at("terminalId").get_ref<const std::string&>();
    auto terminal = read_terminal_fact(store.connection(), store.company_id(), kTerminals, terminal_id);
    if (!terminal) refuse_fact("TERMINAL_REGISTRATION_REQUIRED");
    if (terminal_context_of(*terminal) != terminal_context) refuse_fact("TERMINAL_ASSIGNMENT_MISMATCH");
    return *terminal;
}

std::vector<json> all_terminal_facts(store::Store& store, std::string_view table) {
    check_table(table);
    auto& connection = store.connection();
    ensure_terminal_tables(connection);
    const std::string sql = "SELECT body FROM " + std::string(table) + " WHERE company_id=?1 ORDER BY id";
    auto& statement = connection.cached(sql);
    statement.bind(1, store.company_id());
    std::vector<json> bodies;
    try {
        while (statement.step()) bodies.push_back(orvik_common::json::parse(statement.column_text(0)));
    } catch (const orvik_common::json::ParseError& error) {
        statement.reset();
        throw store::StoreError::write_refused(error.reader_text());
    }
    statement.reset();
    return bodies;
}

void merge_terminal_facts(store::Store& store, const json& dump) {
    const std::pair<const char*, std::string_view> members[] = {{"workspaceTerminals", "workspace_terminals"},
                                                                {"saleOrigins", "sync_sale_origins"}};
    for (const auto& [member, table] : members) {
        const json& records = Fields(dump).at(member);
        if (!records.is_array()) continue;
        for (const json& record : records) accept_terminal_fact(store, table, record);
    }
}

void accept_terminal_fact(store::Store& store, std::string_view table, const json& record) {
    auto& connection = store.connection();
    ensure_terminal_tables(connection);
    check_table(table);
    json incoming = record;
    if (incoming.is_object()) apply_aliases(incoming);
    const bool terminals = table == kTerminals;

    if (terminals) {
        const json& kind = Fields(incoming).at("kind");
        const bool valid = non_blank_text(Fields(incoming).at("id")) &&
                           non_blank_text(Fields(incoming).at("registrationId")) &&
                           non_blank_text(Fields(incoming).at("authorityHubId")) &&
                           non_blank_text(Fields(incoming).at("name")) && (kind == "peer" || kind == "hub");
        if (!valid) refuse_fact("TERMINAL_REGISTRATION_INVALID");
    } else {
        if (Fields(incoming).at("id") != Fields(incoming).at("salesOrderId")) refuse_fact("TERMINAL_FACT_INVALID");
        json terminal = validate_terminal_context(store, origin_from_fact(incoming));
        if (Fields(incoming).at("terminalName") != Fields(terminal).at("name") ||
            Fields(incoming).at("kind") != Fields(terminal).at("kind")) {
            refuse_fact("TERMINAL_FACT_INVALID");
        }
    }
    const json& company = Fields(incoming).at("companyId");
    if (!company.is_string() || company.get_ref<const std::string&>() != store.company_id()) {
        refuse_fact("TERMINAL_COMPANY_MISMATCH");
    }
    const json& id = Fields(incoming).at("id");
    if (!id.is_string() || id.get_ref<const std::string&>().empty()) refuse_fact("TERMINAL_FACT_INVALID");
    const std::string& id_text = id.get_ref<const std::string&>();

    if (auto stored = read_terminal_fact(connection, store.company_id(), table, id_text)) {
        if (terminals) {
            check_identity(*stored, incoming, {"id", "companyId", "registrationId", "authorityHubId", "name", "kind"});
            keep_set_once(*stored, incoming, {"deviceId"});
        } else {
            check_identity(*stored, incoming,
                           {"id", "companyId", "salesOrderId", "terminalId", "registrationId", "originHubId",
                            "terminalName", "kind"});
            keep_set_once(*stored, incoming, {"acceptedByHubId", "acceptedByUserId", "createdAt"});
        }
    }
    const std::string sql = "INSERT INTO " + std::string(table) +
                            " VALUES(?1,?2,?3) ON CONFLICT(company_id,id) DO UPDATE SET body=excluded.body";
    auto& upsert = connection.cached(sql);
    upsert.bind(1, store.company_id()).bind(2, id_text).bind(3, orvik_common::json::write_json(incoming));
    upsert.execute();
    store.note_change(table);
}

void birth(store::Store& store, std::string_view sales_order_id, const json& terminal_context) {
    auto& connection = store.connection();
    if (sqlite3_get_autocommit(connection.handle()) != 0) refuse_fact("TERMINAL_SALE_TRANSACTION_REQUIRED");
    json terminal = validate_terminal_context(store, terminal_context);
    if (auto stored = read_terminal_fact(connection, store.company_id(), kOrigins, sales_order_id)) {
        if (origin_from_fact(*stored) == terminal_context) return;
        refuse_fact("TERMINAL_FACT_IMMUTABLE");
    }
    auto& exists = connection.cached("SELECT EXISTS(SELECT 1 FROM sales_orders WHERE company_id=?1 AND id=?2)");
    exists.bind(1, store.company_id()).bind(2, sales_order_id);
    const bool stored_sale = exists.step() && exists.column_int(0) != 0;
    exists.reset();
    if (stored_sale) refuse_fact("TERMINAL_LEGACY_ORIGIN_UNKNOWN");
    const std::string id(sales_order_id);
    accept_terminal_fact(store, kOrigins,
                         json{{"id", id},
                              {"salesOrderId", id},
                              {"companyId", store.company_id()},
                              {"terminalId", Fields(terminal_context).at("terminalId")},
                              {"registrationId", Fields(terminal_context).at("registrationId")},
                              {"originHubId", Fields(terminal_context).at("authorityHubId")},
                              {"terminalName", Fields(terminal).at("name")},
                              {"kind", Fields(terminal).at("kind")}});
}

bool authoring_enabled(store::Store& store) {
    return store::company_flag(store.connection(), "local_terminal_capability",
                               "SELECT supported FROM local_terminal_capability WHERE company_id=?1",
                               store.company_id());
}

void set_authoring_enabled(store::Store& store, bool enabled) {
    auto& connection = store.connection();
    ensure_terminal_tables(connection);
    auto& upsert = connection.cached(
        "INSERT INTO local_terminal_capability VALUES(?1,?2) ON CONFLICT(company_id) DO UPDATE SET "
        "supported=excluded.supported");
    upsert.bind(1, store.company_id()).bind(2, enabled ? 1 : 0);
    upsert.execute();
}

}  // namespace orvik_store::authority
