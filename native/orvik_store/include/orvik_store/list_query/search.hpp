#pragma once
// The full-text index "workspace_search" over products, customers and
// suppliers, kept current by triggers.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::list_query {

// Creates the FTS5 table and its triggers (existing triggers are kept), then
// rebuilds the whole index from the live rows. Throws StoreError (Sqlite).
void create_workspace_search(sqlite::Connection& connection);

// "coalesce(<prefix><column>, '')" per column, joined with " || ' ' || ".
std::string search_expression(std::span<const std::string_view> columns, std::string_view prefix);

// Ids of the entity type ("product", "customer", "supplier") of the company
// whose index entry matches the query: every query token as a token prefix
// (case and diacritics folded), or the whole lowered query as a substring.
// A blank query gives an empty list without touching the database.
// Throws StoreError (Sqlite), e.g. when the index was never created.
std::vector<std::string> search_ids(sqlite::Connection& connection, std::string_view company_id,
                                    std::string_view entity_type, std::string_view query);

// The FTS5 match expression of an already lowered query: each white-space
// separated piece quoted (inner quotes doubled) with a "*" suffix, joined by
// " AND ". Empty when the query has no pieces.
std::string match_expression(std::string_view lowered_query);

// "%...%" around the lowered query with "\", "%" and "_" escaped by "\".
std::string like_pattern(std::string_view lowered_query);

}  // namespace orvik_store::list_query
