#pragma once
// The client-side list engine: saved views, filters, search, stable sort, grouping with sums
// and paging over an immutable row list. Pure values; the only state is the sort cache.
//
//   auto result = runTableQuery(rows, schema, query);   // rows: shared, never changed in place
//
// Rows travel as `TableRows<T>` (a shared immutable list): its identity keys the sort cache, so a
// screen hands over a new list whenever its rows change. Results point into that list and keep
// it alive.

#include "orvik_ui/table/table_value_tests.hpp"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace orvik_ui::table {

template <class T>
using TableRows = std::shared_ptr<const std::vector<T>>;

template <class T>
TableRows<T> tableRows(std::vector<T> rows) {
    return std::make_shared<const std::vector<T>>(std::move(rows));
}

// A sort value: none, a boolean, a whole or real number, a text or a date-time.
using TableValue = std::variant<std::monostate, bool, qint64, double, QString, QDateTime>;

// Negative, zero or positive. None sorts after everything; numbers by value; texts without case
// first, then as given; date-times by time; anything else by its text form.
int compareTableValues(const TableValue& a, const TableValue& b);
QString tableValueText(const TableValue& v);

// A summed figure: whole while every added number is whole, real once any is.
using TableNumber = std::variant<qint64, double>;
TableNumber tableNumberAdd(const TableNumber& a, const TableNumber& b);
double tableNumberValue(const TableNumber& n);

// Filter values by key, in the order they were set.
class TableFilterMap {
  public:
    using Value = std::shared_ptr<const TableFilterValue>;
    const Value* find(const QString& key) const;
    void set(const QString& key, Value value);
    void remove(const QString& key);
    const std::vector<std::pair<QString, Value>>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    // Same keys with equal values, whatever the order.
    bool operator==(const TableFilterMap& o) const;

  private:
    std::vector<std::pair<QString, Value>> entries_;
};

// The three nullable fields distinguish "keep" (outer none) from "clear" (inner none).
struct TableQueryPatch {
    std::optional<std::optional<QString>> view;
    std::optional<QString> search;
    std::optional<TableFilterMap> filters;
    std::optional<std::optional<TableSort>> sort;
    std::optional<std::optional<QString>> groupBy;
    std::optional<std::set<QString>> collapsed;
    std::optional<int> page;
    std::optional<int> pageSize;
};

template <class T>
struct TableSavedView;

// What the user chose to see. Immutable: every operation returns a new query.
struct TableQuery {
    std::optional<QString> view;  // key of the saved view
    QString search;               // free text
    TableFilterMap filters;       // filter key -> value
    std::optional<TableSort> sort;
    std::optional<QString> groupBy;  // key of the grouping
    std::set<QString> collapsed;     // group keys whose rows are hidden
    int page = 0;                    // zero-based
    int pageSize = 25;               // at least 1

    bool operator==(const TableQuery& o) const {
        return view == o.view && search == o.search && filters == o.filters && sort == o.sort && groupBy == o.groupBy &&
               collapsed == o.collapsed && page == o.page && pageSize == o.pageSize;
    }

    TableQuery copyWith(const TableQueryPatch& patch) const;
    TableQuery withFilter(const QString& key, TableFilterMap::Value value) const;  // page 0
    TableQuery withViewKey(std::optional<QString> key) const;                      // page 0
    template <class T>
    TableQuery withView(const TableSavedView<T>* v) const {
        return withViewKey(v ? std::optional<QString>(v->key) : std::nullopt);
    }
    TableQuery withSearch(const QString& text) const;       // page 0
    TableQuery cycleSort(const QString& field) const;       // ascending -> descending -> none; page 0
    TableQuery toggleGroup(const QString& groupKey) const;  // keeps the page
    std::vector<std::pair<QString, TableFilterMap::Value>> activeFilters() const;
};

template <class T>
struct TableSavedView {
    QString key;
    QString label;
    std::function<bool(const T&)> where;
    TableFilterMap filters;  // further values a row must pass
};

template <class T>
struct TableGrouping {
    QString key;
    std::function<QString(const T&)> keyOf;
};

template <class T>
struct TableSchema {
    std::vector<std::pair<QString, std::function<TableValue(const T&)>>> sorts;
    std::function<QString(const T&)> searchText;  // none: search matches every row
    std::vector<std::shared_ptr<const TableFilterDef<T>>> filters;
    std::optional<QString> window;  // key of the date-time filter the date window edits
    std::vector<TableGrouping<T>> groupings;
    std::vector<std::pair<QString, std::function<TableNumber(const T&)>>> sums;
    std::vector<TableSavedView<T>> views;

    const TableSavedView<T>* view(const std::optional<QString>& key) const {
        if (!key) return nullptr;
        for (const auto& v : views)
            if (v.key == *key) return &v;
        return nullptr;
    }
    const TableGrouping<T>* grouping(const std::optional<QString>& key) const {
        if (!key) return nullptr;
        for (const auto& g : groupings)
            if (g.key == *key) return &g;
        return nullptr;
    }
    const TableFilterDef<T>* filter(const QString& key) const {
        for (const auto& f : filters)
            if (f->key == key) return f.get();
        return nullptr;
    }
    const std::function<TableValue(const T&)>* sortKey(const QString& key) const {
        for (const auto& [k, fn] : sorts)
            if (k == key) return &fn;
        return nullptr;
    }
    bool inView(const T& row, const TableSavedView<T>* v) const {
        if (!v) return true;
        if (!v->where(row)) return false;
        for (const auto& [key, value] : v->filters.entries()) {
            const TableFilterDef<T>* def = filter(key);
            if (def && !def->test(row, value.get())) return false;
        }
        return true;
    }
};

template <class T>
struct TableGroup {
    QString key;
    std::vector<const T*> rows;  // matched rows in display order
    std::vector<std::pair<QString, TableNumber>> sums;
    std::optional<int> knownCount;  // given with one page of a store-backed list
    int count() const { return knownCount ? *knownCount : static_cast<int>(rows.size()); }
};

// A group header (group set) or a row (row set).
template <class T>
struct TableEntry {
    std::shared_ptr<const TableGroup<T>> group;
    bool collapsed = false;
    const T* row = nullptr;
    bool isGroup() const { return group != nullptr; }
};

template <class T>
struct TableResult {
    TableRows<T> rows;                                   // the source rows as given
    std::vector<const T*> matched;                       // display order
    std::optional<int> allTotal, matchTotal, slotTotal;  // only from a store-backed page
    std::vector<TableEntry<T>> entries;                  // what the page draws
    std::vector<const T*> pageRows;
    int page = 0;  // after clamping
    int pageSize = 25;
    std::vector<std::pair<QString, TableNumber>> totals;  // over all matched rows
    std::vector<std::pair<QString, int>> viewCounts;      // source rows per saved view

    int sourceCount() const { return rows ? static_cast<int>(rows->size()) : 0; }
    int allCount() const { return allTotal ? *allTotal : sourceCount(); }
    int slotCount() const {
        return slotTotal ? *slotTotal : matchTotal ? *matchTotal : static_cast<int>(matched.size());
    }
    int matchingCount() const { return matchTotal ? *matchTotal : static_cast<int>(matched.size()); }
    int firstShown() const { return slotCount() == 0 ? 0 : page * pageSize + 1; }
    int lastShown() const { return std::min(slotCount(), (page + 1) * pageSize); }
    int pageCount() const { return std::max(1, (slotCount() + pageSize - 1) / pageSize); }
    std::optional<TableNumber> total(const QString& key) const {
        for (const auto& [k, v] : totals)
            if (k == key) return v;
        return std::nullopt;
    }
    int viewCount(const QString& key) const {
        for (const auto& [k, v] : viewCounts)
            if (k == key) return v;
        return 0;
    }
};

namespace detail {

// Stable order of keys as positions. Equal keys keep their positions in both directions.
std::vector<int> tableStableOrder(const std::vector<TableValue>& keys, TableSortDirection direction);

// The weak, identity-keyed cache: one order per (row list object, sort). An entry dies with its
// row list; a list at a reused address is never confused with the old one.
std::shared_ptr<const std::vector<int>> tableSortedOnce(const std::shared_ptr<const void>& list, size_t size,
                                                        const TableSort& sort,
                                                        const std::function<std::vector<TableValue>()>& keys);
size_t tableSortCacheSize();  // live row lists with cached orders

}  // namespace detail

template <class T>
std::vector<std::pair<QString, TableNumber>> tableSums(const TableSchema<T>& schema,
                                                       const std::vector<const T*>& rows) {
    std::vector<std::pair<QString, TableNumber>> out;
    out.reserve(schema.sums.size());
    for (const auto& [key, fn] : schema.sums) {
        TableNumber acc = qint64(0);
        for (const T* r : rows) acc = tableNumberAdd(acc, fn(*r));
        out.emplace_back(key, acc);
    }
    return out;
}

namespace detail {

template <class T>
struct TableMatcher {
    const TableSchema<T>& schema;
    const TableSavedView<T>* view;
    std::vector<std::function<bool(const T&)>> active;
    QString needle;

    TableMatcher(const TableSchema<T>& s, const TableQuery& q) : schema(s), view(s.view(q.view)) {
        // The filter values stay alive with the query for the whole pass.
        for (const auto& [key, value] : q.activeFilters())
            if (const TableFilterDef<T>* def = s.filter(key)) active.push_back(def->bind(value.get()));
        if (s.searchText) needle = q.search.trimmed().toLower();
    }
    bool operator()(const T& row) const {
        if (!schema.inView(row, view)) return false;
        for (const auto& passes : active)
            if (!passes(row)) return false;
        if (!needle.isEmpty() && !schema.searchText(row).toLower().contains(needle)) return false;
        return true;
    }
};

}  // namespace detail

template <class T>
TableResult<T> runTableQuery(const TableRows<T>& rows, const TableSchema<T>& schema, const TableQuery& query) {
    assert(rows && query.pageSize >= 1);
    const std::vector<T>& list = *rows;
    const int n = static_cast<int>(list.size());
    const detail::TableMatcher<T> matches(schema, query);

    std::shared_ptr<const std::vector<int>> order;
    if (query.sort) {
        if (const auto* keyOf = schema.sortKey(query.sort->field)) {
            order = detail::tableSortedOnce(rows, list.size(), *query.sort, [&] {
                std::vector<TableValue> keys;
                keys.reserve(list.size());
                for (const T& r : list) keys.push_back((*keyOf)(r));
                return keys;
            });
        }
    }

    TableResult<T> result;
    result.rows = rows;
    result.pageSize = query.pageSize;
    // Rows are tested in source order, which walks memory in order; the cached order then only
    // picks the survivors.
    std::vector<char> passes(list.size());
    for (int i = 0; i < n; ++i) passes[i] = matches(list[i]) ? 1 : 0;
    std::vector<const T*> sorted;
    sorted.reserve(list.size());
    for (int i = 0; i < n; ++i) {
        const int at = order ? (*order)[i] : i;
        if (passes[at]) sorted.push_back(&list[at]);
    }

    // Buckets in order of first appearance; rows keep their sorted order inside a bucket.
    std::vector<std::shared_ptr<TableGroup<T>>> groups;
    std::vector<int> groupOfRow;  // by source position
    if (const TableGrouping<T>* grouping = schema.grouping(query.groupBy)) {
        groupOfRow.assign(list.size(), -1);
        std::unordered_map<QString, int> byKey;
        for (const T* r : sorted) {
            const QString key = grouping->keyOf(*r);
            auto [it, fresh] = byKey.try_emplace(key, static_cast<int>(groups.size()));
            if (fresh) {
                auto g = std::make_shared<TableGroup<T>>();
                g->key = key;
                groups.push_back(std::move(g));
            }
            groups[it->second]->rows.push_back(r);
            groupOfRow[r - list.data()] = it->second;
        }
        result.matched.reserve(sorted.size());
        for (auto& g : groups) {
            g->sums = tableSums(schema, g->rows);
            result.matched.insert(result.matched.end(), g->rows.begin(), g->rows.end());
        }
    } else {
        result.matched = std::move(sorted);
    }

    const int count = static_cast<int>(result.matched.size());
    const int pages = (count + query.pageSize - 1) / query.pageSize;
    result.page = std::clamp(query.page, 0, std::max(pages, 1) - 1);
    const int start = std::min(query.pageSize * result.page, count);
    const int end = std::min(start + query.pageSize, count);
    result.pageRows.assign(result.matched.begin() + start, result.matched.begin() + end);

    int previous = -1;
    for (const T* r : result.pageRows) {
        if (groups.empty()) {
            result.entries.push_back(TableEntry<T>{nullptr, false, r});
            continue;
        }
        const int g = groupOfRow[r - list.data()];
        const bool collapsed = query.collapsed.count(groups[g]->key) > 0;
        if (g != previous) result.entries.push_back(TableEntry<T>{groups[g], collapsed, nullptr});
        previous = g;
        if (!collapsed) result.entries.push_back(TableEntry<T>{nullptr, false, r});
    }

    result.totals = tableSums(schema, result.matched);
    for (const auto& v : schema.views) {
        int inView = 0;
        for (const T& r : list) inView += schema.inView(r, &v) ? 1 : 0;
        result.viewCounts.emplace_back(v.key, inView);
    }
    return result;
}

// Rows passing view, filters and search, counted in source order.
template <class T>
int tableMatchCount(const std::vector<T>& rows, const TableSchema<T>& schema, const TableQuery& query) {
    const detail::TableMatcher<T> matches(schema, query);
    int count = 0;
    for (const T& r : rows) count += matches(r) ? 1 : 0;
    return count;
}

}  // namespace orvik_ui::table
