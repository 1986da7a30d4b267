#pragma once
// The list-query engine's entry points: one page of a list (or the neighbours
// of one row, or the rows of given ids) with its counts and summaries, and the
// query plans of its statements. Reads only.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::list_query {

// Answers a list request (a JSON object) with a JSON object. Throws
// StoreError: the list-query variant for refusals, Sqlite for statements.
nlohmann::json query_list(store::Store& store, const nlohmann::json& request);

// The detail lines of EXPLAIN QUERY PLAN for the first page of the request.
std::vector<std::string> explain_page(store::Store& store, const nlohmann::json& request);
// The same for the request's count statement.
std::vector<std::string> explain_count(store::Store& store, const nlohmann::json& request);

}  // namespace orvik_store::list_query
