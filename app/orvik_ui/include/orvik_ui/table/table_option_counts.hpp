#pragma once
// How many rows each option of a choice filter would match, for in-memory lists: the other
// filters, the saved view and the search narrow the count; the filter's own choice does not.

#include "orvik_ui/table/table_query.hpp"

#include <QSet>

#include <map>
#include <vector>

namespace orvik_ui::table {

// Options met at least once, with their counts; an option absent from the map counts 0.
template <class T>
std::map<QString, int> tableOptionCounts(const std::vector<T>& rows, const TableSchema<T>& schema,
                                         const TableQuery& query, const QString& key) {
    std::map<QString, int> counts;
    const auto* choice = dynamic_cast<const TableChoiceFilter<T>*>(schema.filter(key));
    if (!choice) return counts;
    const TableQuery others = query.withFilter(key, nullptr);
    const detail::TableMatcher<T> matches(schema, others);
    for (const T& row : rows) {
        if (!matches(row)) continue;
        QSet<QString> seen;
        for (const QString& option : choice->valuesOf(row))
            if (!seen.contains(option)) {
                seen.insert(option);
                counts[option] += 1;
            }
    }
    return counts;
}

}  // namespace orvik_ui::table
