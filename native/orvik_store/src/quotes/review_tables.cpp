#include "orvik_store/quotes/review_tables.hpp"

#include "store/capability_flag.hpp"
#include "orvik_store/store/store.hpp"
#include "quotes/review_sql.hpp"

namespace orvik_store::quotes {

namespace {

constexpr const char* kCreateReviewTables =
    "CREATE TABLE IF NOT EXISTS sync_quote_review_capability(company_id TEXT PRIMARY KEY,supported INTEGER NOT "
    "NULL,enabled INTEGER NOT NULL,floor INTEGER NOT NULL DEFAULT 0); "
    "CREATE TABLE IF NOT EXISTS sync_quote_reviews(company_id TEXT NOT NULL,id TEXT NOT NULL,source_id TEXT NOT "
    "NULL,body TEXT NOT NULL,PRIMARY KEY(company_id,id),UNIQUE(company_id,source_id)); "
    "CREATE TABLE IF NOT EXISTS sync_quote_review_intents(company_id TEXT NOT NULL,id TEXT NOT NULL,source_id "
    "TEXT NOT NULL,body TEXT NOT NULL,context TEXT,active INTEGER NOT NULL DEFAULT 1,error TEXT,peer "
    "TEXT,reviewer_id TEXT,PRIMARY KEY(company_id,id)); "
    "CREATE TABLE IF NOT EXISTS sync_quote_review_buffer(company_id TEXT NOT NULL,review_id TEXT NOT "
    "NULL,table_name TEXT NOT NULL,record_id TEXT NOT NULL,body TEXT NOT "
    "NULL,PRIMARY KEY(company_id,review_id,table_name,record_id))";

}  // namespace

void ensure_review_tables(store::Store& store) {
    // Checked first so a read-only caller inside a transaction adds no schema churn.
    auto& connection = store.connection();
    if (connection.table_exists("sync_quote_review_capability") && connection.table_exists("sync_quote_reviews") &&
        connection.table_exists("sync_quote_review_intents") && connection.table_exists("sync_quote_review_buffer"))
        return;
    connection.exec(kCreateReviewTables);
}

bool review_floor(store::Store& store) {
    return store::company_flag(store.connection(), "sync_quote_review_capability",
                               "SELECT floor FROM sync_quote_review_capability WHERE company_id=?1",
                               store.company_id());
}

bool supports_reviews(sqlite::Connection& connection, std::string_view company_id) {
    return store::company_flag(connection, "sync_quote_review_capability",
                               "SELECT supported FROM sync_quote_review_capability WHERE company_id=?1", company_id);
}

bool reviews_supported(store::Store& store) { return supports_reviews(store.connection(), store.company_id()); }

bool reviews_enabled(store::Store& store) {
    ensure_review_tables(store);
    return quotes::exists(store, "SELECT enabled FROM sync_quote_review_capability WHERE company_id=?1");
}

void set_review_capability(store::Store& store, bool supported, bool enabled, bool floor) {
    ensure_review_tables(store);
    auto& statement = store.connection().cached(
        "INSERT INTO sync_quote_review_capability VALUES(?1,?2,?3,?4) ON CONFLICT(company_id) DO UPDATE SET "
        "supported=excluded.supported,enabled=excluded.enabled,floor=MAX(floor,excluded.floor)");
    statement.bind(1, store.company_id()).bind(2, supported ? 1 : 0).bind(3, enabled ? 1 : 0).bind(4, floor ? 1 : 0);
    statement.execute();
    statement.reset();
}

bool old_queue(sqlite::Connection& connection, std::string_view company_id) {
    return store::company_flag(connection, {},
                               "SELECT EXISTS(SELECT 1 FROM pending_mutations WHERE company_id=?1 AND operation NOT IN "
                               "('document_archive','conversion_archive','review_archive') AND (payload IS NULL OR "
                               "(json_extract(payload,'$.__legacy_quote_review') IS NULL AND "
                               "COALESCE(json_extract(payload,'$.__review_protocol_version'),0) != 1)))",
                               company_id);
}

bool may_mark(sqlite::Connection& connection, std::string_view company_id) {
    return supports_reviews(connection, company_id) && !old_queue(connection, company_id);
}

bool authoring_blocked(store::Store& store) {
    return review_floor(store) && old_queue(store.connection(), store.company_id());
}

void refuse_authoring(store::Store& store) {
    if (authoring_blocked(store)) quotes::refuse(kLegacyQueueReviewRequired);
}

bool review_pending(store::Store& store, std::string_view source_id) {
    ensure_review_tables(store);
    return quotes::exists(
        store,
        "SELECT EXISTS(SELECT 1 FROM sync_quote_review_intents WHERE company_id=?1 AND source_id=?2 AND active=1)",
        source_id);
}

std::optional<nlohmann::json> review_for_source(store::Store& store, std::string_view source_id) {
    ensure_review_tables(store);
    return quotes::body(store, "SELECT body FROM sync_quote_reviews WHERE company_id=?1 AND source_id=?2", source_id);
}

std::optional<std::string> guard_review(store::Store& store, std::string_view table, std::string_view record_id) {
    if (table != "sales_quotes") return std::nullopt;
    if (review_pending(store, record_id) || review_for_source(store, record_id)) return std::string(kUnderReview);
    return std::nullopt;
}

}  // namespace orvik_store::quotes
