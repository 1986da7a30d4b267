#pragma once
// What the table needs of a list whose rows stay in the store: one page at a time, the list's
// summary, the filters panel's counts and fresh copies of ticked rows. The store-backed
// implementation lives with the App; the table only sees this interface.
//
// Every answer arrives on the UI thread through its callback, exactly once. An answer is a
// value, nothing (the store marked the request stale, or the list or workspace closed: the
// caller drops it without a word) or a failure with its sentence.

#include "orvik_ui/table/table_query.hpp"

#include <QObject>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace orvik_ui::table {

// A keyset position in a store list, as the store wrote it (JSON text); passed back unchanged.
using TableCursor = QString;

struct TablePageRequest {
    TableQuery query;
    int offset = 0;  // rows to skip
    int size = 0;    // rows wanted
    std::optional<TableCursor> after, before;
    bool append = false;  // the page extends the phone list's held page
};

struct TablePageGroup {
    int count = 0;  // rows of the group among all matching rows
    std::vector<std::pair<QString, TableNumber>> subtotals;
};

template <class T>
struct TablePage {
    std::vector<T> rows;  // store order
    // One group key per row (none: no key); empty when the list is not grouped.
    std::vector<std::optional<QString>> keys;
    // One per row: true for a row that only carries its collapsed group's header.
    std::vector<bool> stubs;
    std::optional<TableCursor> firstCursor, lastCursor;
    std::vector<std::pair<QString, TablePageGroup>> groups;

    const TablePageGroup* group(const QString& key) const {
        for (const auto& [k, g] : groups)
            if (k == key) return &g;
        return nullptr;
    }
};

struct TableSummary {
    int total = 0;  // matching rows
    // `slots`: rows the store pages through, a collapsed group counting as one (Qt reserves the word).
    int slotCount = 0;
    int all = 0;                                          // rows of the query's view before search and filters
    std::vector<std::pair<QString, TableNumber>> totals;  // field -> sum over matching rows
    std::vector<std::pair<QString, int>> viewCounts;      // saved view id -> rows
};

struct TableCounts {
    int total = 0;
    int all = 0;
    std::vector<std::pair<QString, int>> viewCounts;
    std::map<QString, std::map<QString, int>> facets;  // filter key -> option -> rows
};

template <class V>
struct TableAnswer {
    std::optional<V> value;
    std::optional<QString> failure;  // set when the request failed

    static TableAnswer of(V v) { return TableAnswer{std::move(v), std::nullopt}; }
    static TableAnswer none() { return TableAnswer{}; }
    static TableAnswer failed(QString sentence) { return TableAnswer{std::nullopt, std::move(sentence)}; }
};

// Tells its listeners (`changed`) when the store tables behind the list changed; a source folds
// bursts of changes into few notices.
class StoreTableSourceBase : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
  signals:
    void changed();
};

template <class T>
class StoreTableSource : public StoreTableSourceBase {
  public:
    using StoreTableSourceBase::StoreTableSourceBase;
    virtual QString rowId(const T& row) const = 0;
    virtual void load(const TablePageRequest& request, std::function<void(TableAnswer<TablePage<T>>)> done) = 0;
    virtual void summary(const TableQuery& query, std::function<void(TableAnswer<TableSummary>)> done) = 0;
    // `facets`: the choice filters whose per-option counts are wanted.
    virtual void counts(const TableQuery& query, const std::set<QString>& facets,
                        std::function<void(TableAnswer<TableCounts>)> done) = 0;
    // The current rows for the ids (rows the store no longer has are left out).
    virtual void rowsById(const QStringList& ids, std::function<void(TableAnswer<std::vector<T>>)> done) = 0;
};

}  // namespace orvik_ui::table
