#pragma once
// A list request read against its list definition. Everything the definition
// does not offer is refused here, before any SQL is built.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "list_query/definition.hpp"
#include "list_query/sql.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::list_query {

struct ChoiceValue {
    std::vector<std::string> any;
};
struct TextValue {
    std::optional<std::string> contains;
};
struct NumberValue {
    std::optional<double> min;
    std::optional<double> max;
};
struct MomentValue {  // local date-times, YYYY-MM-DDTHH:MM
    std::optional<std::string> from;
    std::optional<std::string> to;
};
struct TimeOfDayValue {  // minutes after local midnight
    std::optional<std::int64_t> from;
    std::optional<std::int64_t> to;
};
using FilterValue = std::variant<ChoiceValue, TextValue, NumberValue, MomentValue, TimeOfDayValue>;

struct SortChoice {
    const SortDef* sort;
    bool descending;
};

inline constexpr std::uint32_t kDefaultPageSize = 25;
inline constexpr std::uint32_t kMaxPageSize = 1000;

struct Page {
    std::uint32_t size = kDefaultPageSize;
    std::uint64_t offset = 0;
    // Sort-key values of one row, as a JSON array; null when absent.
    std::shared_ptr<const nlohmann::json> after;
    std::shared_ptr<const nlohmann::json> before;
};

struct Want {
    std::vector<const FilterDef*> facets;
    std::vector<const OptionDef*> distinct;
    bool rows = true;
    bool total = true;
    bool totals = false;
    bool view_counts = false;
    bool groups = false;
};

// A search answered through the list's trigram index (see search_plan.hpp).
struct IndexedSearch {
    std::string match;        // FTS5 query of the needle's rarest trigram
    std::int64_t candidates;  // index entries holding it, counted up to the probe limit
    // The rows of that trigram are few enough to be the rows a statement reads.
    bool drives() const;
};

struct Request {
    const ListDefinition* definition = nullptr;
    const ViewDef* view = nullptr;
    std::vector<std::pair<const FilterDef*, FilterValue>> filters;  // by filter name
    std::optional<SortChoice> sort;
    const GroupingDef* grouping = nullptr;
    Page page;
    std::optional<std::vector<std::string>> ids;
    Want want;
    Context context;
    std::string search;  // trimmed and lower-cased
    std::vector<std::string> collapsed;
    std::optional<IndexedSearch> indexed_search;  // set by plan_indexed_search
    bool always_walk = false;                     // pages in the walked sort walk, however few the candidates

    // Some moment filter has a from or a to.
    bool has_moment_bound() const;
};

// Reads a list request. Throws the list-query StoreError with the sentence
// naming the list and the offending word.
Request parse(std::string_view company_id, const nlohmann::json& request);
Request parse(store::Store& store, const nlohmann::json& request);

// Null gives no texts; an array of texts gives them; anything else is refused
// with "{name} must be a list of text".
std::vector<std::string> strings(const nlohmann::json& value, std::string_view name);

// A YYYY-MM-DDTHH:MM text unchanged; anything else is refused.
std::optional<std::string> local_moment(const std::optional<std::string>& value, std::string_view name);

// The sum of the store's generations of the definition's tables.
std::uint64_t list_generation(const store::Store& store, const ListDefinition& definition);

}  // namespace orvik_store::list_query
