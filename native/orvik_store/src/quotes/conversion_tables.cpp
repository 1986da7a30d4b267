#include "orvik_store/quotes/conversion_tables.hpp"

#include "store/capability_flag.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/store/store.hpp"
#include "quotes/review_sql.hpp"

namespace orvik_store::quotes {

namespace {

constexpr const char* kCreateConversionTables =
    "CREATE TABLE IF NOT EXISTS sync_quote_conversion_capability(company_id TEXT PRIMARY KEY,enabled INTEGER NOT "
    "NULL); "
    "CREATE TABLE IF NOT EXISTS sync_quote_conversions(company_id TEXT NOT NULL,id TEXT NOT NULL,source_id TEXT "
    "NOT NULL,target_id TEXT NOT NULL,body TEXT NOT NULL,PRIMARY KEY(company_id,id),UNIQUE(company_id,source_id)); "
    "CREATE TABLE IF NOT EXISTS sync_quote_conversion_intents(company_id TEXT NOT NULL,id TEXT NOT NULL,source_id "
    "TEXT NOT NULL,body TEXT NOT NULL,active INTEGER NOT NULL DEFAULT 1,error TEXT,peer TEXT,PRIMARY "
    "KEY(company_id,id)); "
    "CREATE TABLE IF NOT EXISTS sync_quote_conversion_buffer(company_id TEXT NOT NULL,conversion_id TEXT NOT "
    "NULL,table_name TEXT NOT NULL,record_id TEXT NOT NULL,body TEXT NOT "
    "NULL,PRIMARY KEY(company_id,conversion_id,table_name,record_id))";
constexpr const char* kCreateSupport =
    "CREATE TABLE IF NOT EXISTS sync_quote_conversion_support(company_id TEXT PRIMARY KEY,supported INTEGER NOT NULL)";
constexpr const char* kCreateFloor =
    "CREATE TABLE IF NOT EXISTS sync_quote_conversion_floor(company_id TEXT PRIMARY KEY,active INTEGER NOT NULL)";

void upsert_flag(store::Store& store, const char* create, const std::string& sql, bool flag) {
    if (create != nullptr) store.connection().exec(create);
    auto& statement = store.connection().cached(sql);
    statement.bind(1, store.company_id()).bind(2, flag ? 1 : 0);
    statement.execute();
    statement.reset();
}

}  // namespace

void ensure_conversion_tables(store::Store& store) {
    auto& connection = store.connection();
    if (connection.table_exists("sync_quote_conversion_capability") &&
        connection.table_exists("sync_quote_conversions") && connection.table_exists("sync_quote_conversion_intents") &&
        connection.table_exists("sync_quote_conversion_buffer"))
        return;
    connection.exec(kCreateConversionTables);
}

void set_conversions_enabled(store::Store& store, bool enabled) {
    ensure_conversion_tables(store);
    upsert_flag(store, nullptr,
                "INSERT INTO sync_quote_conversion_capability VALUES(?1,?2) ON CONFLICT(company_id) DO UPDATE SET "
                "enabled=excluded.enabled",
                enabled);
}

void set_conversions_supported(store::Store& store, bool supported) {
    upsert_flag(store, kCreateSupport,
                "INSERT INTO sync_quote_conversion_support VALUES(?1,?2) ON CONFLICT(company_id) DO UPDATE SET "
                "supported=excluded.supported",
                supported);
}

void set_conversion_floor(store::Store& store, bool active) {
    upsert_flag(store, kCreateFloor,
                "INSERT INTO sync_quote_conversion_floor VALUES(?1,?2) ON CONFLICT(company_id) DO UPDATE SET "
                "active=MAX(active,excluded.active)",
                active);
}

bool conversions_enabled(store::Store& store) {
    ensure_conversion_tables(store);
    return quotes::exists(store, "SELECT enabled FROM sync_quote_conversion_capability WHERE company_id=?1");
}

bool conversion_floor(store::Store& store) {
    return store::company_flag(store.connection(), "sync_quote_conversion_floor",
                               "SELECT active FROM sync_quote_conversion_floor WHERE company_id=?1",
                               store.company_id());
}

bool conversion_floor_known(store::Store& store) {
    return store::company_flag(store.connection(), "sync_quote_conversion_floor",
                               "SELECT EXISTS(SELECT 1 FROM sync_quote_conversion_floor WHERE company_id=?1)",
                               store.company_id());
}

bool supports_conversions(sqlite::Connection& connection, std::string_view company_id) {
    return store::company_flag(connection, "sync_quote_conversion_support",
                               "SELECT supported FROM sync_quote_conversion_support WHERE company_id=?1", company_id);
}

bool conversions_supported(store::Store& store) { return supports_conversions(store.connection(), store.company_id()); }

std::optional<nlohmann::json> conversion_for_source(store::Store& store, std::string_view quote_id) {
    ensure_conversion_tables(store);
    return quotes::body(store, "SELECT body FROM sync_quote_conversions WHERE company_id=?1 AND source_id=?2",
                        quote_id);
}

std::optional<nlohmann::json> conversion_bundle(store::Store& store, std::string_view conversion_id) {
    ensure_conversion_tables(store);
    return quotes::body(store, "SELECT body FROM sync_quote_conversions WHERE company_id=?1 AND id=?2", conversion_id);
}

std::vector<nlohmann::json> all_conversions(store::Store& store) {
    ensure_conversion_tables(store);
    return quotes::bodies(store, "SELECT body FROM sync_quote_conversions WHERE company_id=?1 ORDER BY id");
}

bool conversion_pending(store::Store& store, std::string_view quote_id) {
    ensure_conversion_tables(store);
    return quotes::exists(store,
                          "SELECT EXISTS(SELECT 1 FROM sync_quote_conversion_intents WHERE company_id=?1 AND "
                          "source_id=?2 AND active=1)",
                          quote_id);
}

std::optional<std::string> guard_conversion(store::Store& store, std::string_view table, std::string_view record_id) {
    if (auto refusal = quotes::guard_review(store, table, record_id)) return refusal;
    if (table == "sales_quotes" && conversion_pending(store, record_id)) return std::string(kConversionPending);
    return std::nullopt;
}

void mark_authored(store::Store& store, nlohmann::json& payload) {
    auto& connection = store.connection();
    if (supports_conversions(connection, store.company_id())) payload["__origin_protocol_version"] = 1;
    if (quotes::may_mark(connection, store.company_id())) payload["__review_protocol_version"] = 1;
}

}  // namespace orvik_store::quotes
