#pragma once
// The clauses of list statements, built from a list definition and a parsed
// request. Only definition texts and fixed SQL words enter the statement text;
// every request value is bound.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "list_query/request.hpp"
#include "list_query/sql.hpp"

namespace orvik_store::list_query {

struct WhereSwitches {
    std::optional<std::string_view> excluded_filter;  // facets leave their own filter out
    bool view = false;
    bool search = false;
    bool filters = false;
    // Write the company term so that SQLite may answer it from an index.
    bool indexed_company = false;
    // With an indexed search: walk the company's index in list order and
    // test each row against the trigram's rows, instead of reading those rows.
    bool walk_search = false;

    static WhereSwitches full_scope(bool indexed_company);
    static WhereSwitches base_scope();
};

struct SortKeys {
    std::vector<std::string_view> keys;  // expression templates, most significant first
    bool descending = false;
};

struct CountSql {
    Sql statement;
    Sql where;
    // The join, when the totals were taken over the gross expressions.
    std::optional<std::string_view> gross_join;
};

// Whether a keyset page of the request walks the company's index in list
// order with its indexed search: when its sort is the walked one and the
// trigram's rows are too many to read them all for one page.
bool walks_search(const Request& request);

// The WHERE body of a keyset page, for the page itself and its plan.
Sql keyset_where(const Request& request);

// " FROM "table" t", plus the definition's join when a given text holds its marker.
Sql from_clause(const Request& request, const std::vector<std::string_view>& texts);

// The WHERE body, without the word WHERE.
Sql where_clause(const Request& request, const WhereSwitches& switches);

// "(a AND b ...)"; at least one part.
Sql and_all(const std::vector<Sql>& parts);

// Case-insensitive substring test of an expression; the needle is lower-cased
// and not empty. An ASCII needle of up to 1000 bytes goes to orvik_contains,
// which answers as like_contains does; any other needle is looked for with
// instr in the orvik_lower of the expression.
Sql contains(const Context& context, std::string_view expression, std::string_view needle);

// "(E LIKE ? ESCAPE '\')" with '%', the needle with its LIKE characters
// escaped, and '%' bound: the plain SQL form of an ASCII contains.
Sql like_contains(const Context& context, std::string_view expression, std::string_view needle);

SortKeys sort_keys(const Request& request);

// "t.*", the facts as lq_f<i>, the keys as lq_k<i> and the group key as lq_g.
Sql row_columns(const Request& request, const std::vector<std::string_view>& keys);

CountSql count_sql(const Request& request);

// The rows around one anchor row in list order (keyset neighbours).
struct KeysetAnchor {
    Sql from;                            // FROM clause of the list
    Sql where;                           // WHERE body of the list
    std::vector<std::string_view> keys;  // key templates
    bool descending = false;
    const Context* context = nullptr;
    std::vector<sqlite::Value> values;  // the anchor's key values

    // The keys expanded and joined with ", ".
    Sql keys_row() const;
    // " AND (K) > (?, ...)" or "< (...)"; side 1 is the previous row, 0 the next.
    Sql condition(int side) const;
    // The id of the nearest row on that side, LIMIT 1.
    Sql neighbour(int side) const;
    // COUNT(*) of the list, narrowed by an extra condition when given.
    Sql count(const Sql* extra) const;
};

}  // namespace orvik_store::list_query
