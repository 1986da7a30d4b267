#pragma once
// What a store-backed list hands back: one page, the list's counts and totals, the facet counts
// of the filters panel, a page request, and the error that ends an export of a closed list.

#include "table/table_query.hpp"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace orvik_app::shared {

// The store's own values beside a row (the sales order list reads "refunded").
using ListFacts = std::shared_ptr<const nlohmann::json>;
using ListFactsMap = std::map<QString, ListFacts>;

// An opaque keyset position of the store, kept as its JSON text; empty when there is none.
using ListCursor = std::string;

struct TablePageRequest {
    orvik_ui::table::TableQuery query;
    int offset = 0;  // rows to skip
    int size = 25;   // rows wanted
    ListCursor after;
    ListCursor before;
    bool append = false;  // the page extends the held phone page
};

struct TableGroupInfo {
    int count = 0;
    std::map<QString, double> subtotals;
};

template <class T>
struct TablePage {
    std::vector<T> rows;  // store order
    // One per row: the row's group key (none for a row without one); empty when not grouped.
    std::vector<std::optional<QString>> keys;
    // One per row: true for a row that only carries its collapsed group.
    std::vector<bool> stubs;
    ListCursor firstCursor, lastCursor;
    std::map<QString, TableGroupInfo> groups;
};

struct TableSummary {
    int total = 0;      // matching rows
    int slotCount = 0;  // "slots": rows the store pages through (a collapsed group counts once)
    int all = 0;        // rows of the query's view before search and filters
    std::map<QString, double> totals;
    std::map<QString, int> viewCounts;
};

struct TableCounts {
    int total = 0;
    int all = 0;
    std::map<QString, int> viewCounts;
    std::map<QString, std::map<QString, int>> facets;  // field -> value -> rows
};

class ListClosedError : public std::runtime_error {
  public:
    ListClosedError() : std::runtime_error("The list closed before every row was read.") {}
};

// A required answer field that is missing or of another type.
class ListAnswerTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvik_app::shared
