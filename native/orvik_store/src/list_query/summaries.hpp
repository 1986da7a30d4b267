#pragma once
// The summaries shown around a list: facet counts, distinct option values and
// view counts. All three are cached in the store and reused while the list's
// generation stays the same; facets keep only the last selection per filter.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "list_query/request.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::list_query {

// Sets "facets": per faceted filter, the number of rows for each value.
void facets(store::Store& store, const Request& request, nlohmann::json& answer);

// Sets "distinct": per option, its distinct non-empty values.
void distinct(store::Store& store, const Request& request, std::uint64_t generation, nlohmann::json& answer);

// Sets "all" and "view_counts".
void view_counts(store::Store& store, const Request& request, std::uint64_t generation, nlohmann::json& answer);

}  // namespace orvik_store::list_query
