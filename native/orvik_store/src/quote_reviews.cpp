#include "orvik_store/quote_reviews.hpp"

#include "capability_flag.hpp"
#include "orvik_store/store.hpp"

namespace orvik_store::quote_reviews {

bool floor(store::Store& store) {
    return detail::company_flag(store.connection(), "sync_quote_review_capability",
                                "SELECT floor FROM sync_quote_review_capability WHERE company_id=?1",
                                store.company_id());
}

bool supports(sqlite::Connection& connection, std::string_view company_id) {
    return detail::company_flag(
        connection, "sync_quote_review_capability", "SELECT supported FROM sync_quote_review_capability WHERE company_id=?1", company_id);
}

bool old_queue(sqlite::Connection& connection, std::string_view company_id) {
    return detail::company_flag(
        connection, {},
        "SELECT EXISTS(SELECT 1 FROM pending_mutations WHERE company_id=?1 AND operation NOT IN "
        "('document_archive','conversion_archive','review_archive') AND (payload IS NULL OR "
        "(json_extract(payload,'$.__legacy_quote_review') IS NULL AND "
        "COALESCE(json_extract(payload,'$.__review_protocol_version'),0) != 1)))",
        company_id);
}

}  // namespace orvik_store::quote_reviews
