#pragma once
// How a list's search finds its rows: by a scan that tests every row, or
// through the list's trigram index, which hands out candidate rows that the
// search then tests as before. Only the way changes, never the answer.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "list_query/request.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::list_query {

// The indexed plan answers searches through the trigram index where it can;
// the scan plan tests every row for every search, as lists always did. Both
// give the same answers; the scan plan stays to compare them against. The
// last two take the indexed plan's rarer roads whatever the counts say: every
// page in the walked sort walks, or every trigram counts as common.
enum class Plan { Indexed, Scan, IndexedWalking, IndexedCommon };

// query_list with the plan chosen.
nlohmann::json query_list(store::Store& store, const nlohmann::json& request, Plan plan);

// Entries counted per trigram before it is taken for common.
inline constexpr std::int64_t kTrigramProbeLimit = 20000;

// The needle's rarest trigram as an FTS5 query and the number of index
// entries holding it, counted up to kTrigramProbeLimit; nullopt when the list
// has no trigram index or the needle cannot use it (shorter than three
// characters, outside ASCII, holding a NUL, or longer than the contains test
// takes). Every row holding the needle holds each of its trigrams, so the
// rows of one trigram are a superset of the rows found.
std::optional<IndexedSearch> plan_indexed_search(store::Store& store, const Request& request);

// The FTS5 query that finds the entries holding a text: the text quoted,
// inner quotes doubled.
std::string trigram_match(std::string_view text);

}  // namespace orvik_store::list_query
