#pragma once
// What the table needs of a store-backed list: pages, counts and fresh rows by id. The store's
// own implementation lives with the native data layer; the table only sees this interface.

#include "table/table_query.hpp"

#include <QObject>

#include <functional>
#include <map>
#include <optional>
#include <set>

namespace orvik_ui::table {

struct StoreTableCounts {
    int total = 0;  // rows matching the query
    int all = 0;    // rows of the whole list
    std::vector<std::pair<QString, int>> views;
    std::map<QString, std::map<QString, int>> facets;  // section key -> option -> count
};

// One loaded page and the list's summary for its query.
template <class T>
struct StoreTablePage {
    std::vector<T> rows;
    int matchTotal = 0, allTotal = 0, slotTotal = 0;
    std::vector<std::pair<QString, TableNumber>> totals;
    std::vector<std::pair<QString, int>> viewCounts;
};

// Tells its listeners (`changed`) when the store reports that its list changed.
class StoreTableSourceBase : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
  signals:
    void changed();
};

// Answers arrive on the UI thread through the callbacks; a disposed source answers with nothing.
template <class T>
class StoreTableSource : public StoreTableSourceBase {
  public:
    virtual QString rowId(const T& row) const = 0;
    // The current rows for the ids; empty when none are given or there is no answer.
    virtual void rowsById(const QStringList& ids, std::function<void(std::vector<T>)> done) = 0;
    virtual void counts(const TableQuery& query, const std::set<QString>& facets,
                        std::function<void(std::optional<StoreTableCounts>)> done) = 0;
    // The page of the query; none when the load failed.
    virtual void loadPage(const TableQuery& query, std::function<void(std::optional<StoreTablePage<T>>)> done) = 0;
};

}  // namespace orvik_ui::table
