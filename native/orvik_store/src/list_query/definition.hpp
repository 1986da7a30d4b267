#pragma once
// The static descriptions of the lists the list-query engine can serve. Every
// SQL text here is fixed program text over the base table aliased t; request
// values reach statements only through the placeholders {company}, {off} and
// {p:NAME}, which are bound as parameters.

#include <optional>
#include <span>
#include <string_view>

namespace orvik_store::list_query {

enum class FilterKind { Choice, Text, Number, Moment, TimeOfDay };

// A stored value that a choice filter lists under another value.
struct ChoiceMerge {
    std::string_view stored;
    std::string_view shown;
};

struct FilterDef {
    FilterKind kind;
    std::string_view day_expr;  // moment filters only; empty otherwise
    std::string_view name;
    std::string_view expr;
    // Choice filters whose expr only renames values of one column: that
    // column and the renamed values, so the filter can test the column itself
    // (which an index serves) instead of the expression. Empty otherwise.
    std::string_view column = {};
    std::span<const ChoiceMerge> merges = {};
};

struct SortDef {
    std::string_view name;
    std::span<const std::string_view> keys;  // most significant first
};

struct ViewDef {
    std::string_view name;
    std::string_view condition;
};

struct TotalDef {
    std::string_view name;
    std::string_view net;    // may use the join
    std::string_view gross;  // the same quantity without the join
};

struct GroupingDef {
    std::string_view name;
    std::string_view expr;
    std::optional<std::string_view> sort;  // sort under which a group stands together
};

struct FactDef {
    std::string_view name;
    std::string_view expr;
};

struct OptionDef {
    std::string_view name;
    std::string_view expr;
};

struct ListDefinition {
    std::string_view name;
    std::string_view table;
    std::span<const std::string_view> tables;
    std::span<const SortDef> sorts;
    std::string_view tiebreak;
    std::string_view natural_order;
    std::span<const FilterDef> filters;
    std::span<const ViewDef> views;
    std::string_view search_expr;
    std::span<const TotalDef> totals;
    std::span<const GroupingDef> groupings;
    std::span<const FactDef> facts;
    std::span<const OptionDef> options;
    std::optional<std::string_view> join;
    std::optional<std::string_view> join_marker;
    // The join restricted to the ids in the CTE lq_page (column lq_id), for
    // when only the listed rows need it.
    std::optional<std::string_view> page_join;

    const FilterDef* filter(std::string_view name) const;
    const SortDef* sort(std::string_view name) const;
    const ViewDef* view(std::string_view name) const;
    const GroupingDef* grouping(std::string_view name) const;
    const OptionDef* option(std::string_view name) const;
};

// A trigram index over a list's search text.
struct SearchIndexDef {
    std::string_view table;  // FTS5, one entry per base row keyed by its rowid
    // The sort whose keys an index on the company holds in order, so that a
    // page in that order can walk the index and stop when it is full.
    std::string_view walked_sort;
};

// The search index of one of the lists above; nullptr for any other.
const SearchIndexDef* search_index(const ListDefinition& definition);

// "sales_orders" or "order_payments", matched byte for byte; nullptr otherwise.
const ListDefinition* definition(std::string_view name);

}  // namespace orvik_store::list_query
