#include "orvik_store/quotes/side_revisions.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/revision_digest.hpp"
#include "orvik_store/store/store.hpp"
#include "review_sql.hpp"

namespace orvik_store::quotes {

namespace {

std::optional<std::string> side_revision_optional(const sqlite::Statement& statement, int index) {
    if (statement.is_null(index)) return std::nullopt;
    return statement.column_text(index);
}

void side_revision_intents(store::Store& store, store::RevisionDigest& digest, const std::string& sql) {
    auto& statement = store.connection().cached(sql);
    statement.bind(1, store.company_id());
    while (statement.step()) {
        digest.text(statement.column_text(0));
        digest.text(statement.column_text(1));
        digest.flag(statement.column_int(2) != 0);
        digest.optional_text(side_revision_optional(statement, 3));
        digest.optional_text(side_revision_optional(statement, 4));
    }
    statement.reset();
}

}  // namespace

std::string conversions_revision(store::Store& store) {
    ensure_conversion_tables(store);
    const std::vector<nlohmann::json> bundles = all_conversions(store);
    store::RevisionDigest digest;
    digest.text(orvik_common::json::write_json(nlohmann::json(bundles)));
    digest.flag(conversions_enabled(store));
    digest.flag(conversions_supported(store));
    digest.flag(conversion_floor(store));
    side_revision_intents(store, digest,
                          "SELECT id,body,active,error,peer FROM sync_quote_conversion_intents WHERE company_id=?1 "
                          "ORDER BY id");
    return "conversion:" + store::short_hex(digest.finish());
}

std::string reviews_revision(store::Store& store) {
    ensure_review_tables(store);
    const std::vector<nlohmann::json> results =
        bodies(store, "SELECT body FROM sync_quote_reviews WHERE company_id=?1 ORDER BY id");
    store::RevisionDigest digest;
    digest.text(orvik_common::json::write_json(nlohmann::json(results)));
    digest.flag(reviews_supported(store));
    digest.flag(reviews_enabled(store));
    digest.flag(review_floor(store));
    side_revision_intents(
        store, digest,
        "SELECT id,body,active,error,peer FROM sync_quote_review_intents WHERE company_id=?1 ORDER BY id");
    return "review:" + store::short_hex(digest.finish());
}

}  // namespace orvik_store::quotes
