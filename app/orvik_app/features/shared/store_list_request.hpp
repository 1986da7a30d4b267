#pragma once
// The store's list request for a table query: the map a store-backed list sends with every
// page, summary, counts, distinct-values, rows-by-id and export request.

#include "orvik_ui/table/table_query.hpp"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace orvik_app::shared {

// Keys in this order: "list", "params", "view", "search", "filters", "utc_offset_minutes",
// "sort", "group_by", "collapsed". Date windows are resolved against `now` (local time).
nlohmann::ordered_json storeListRequest(const QString& list, const QJsonObject& params,
                                        const orvik_ui::table::TableQuery& query, const QDateTime& now);

// One filter value as the store reads it; null for a kind the store does not know.
nlohmann::ordered_json storeListFilter(const orvik_ui::table::TableFilterValue* value, const QDateTime& now);

// Local time as "YYYY-MM-DDTHH:MM".
QString storeListMinute(const QDateTime& local);

}  // namespace orvik_app::shared
