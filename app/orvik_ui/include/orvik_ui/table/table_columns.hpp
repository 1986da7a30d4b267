#pragma once
// What a list screen hands its table: columns, texts and the options it offers.

#include "orvik_ui/menu/menu_list.hpp"
#include "orvik_ui/table/table_query.hpp"

#include <QColor>
#include <QMargins>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace orvik_ui::table {

// The place a column takes on a record card.
enum class OrvikColumnRole { title, subtitle, leading, trailing, badge, detail, footer, hidden };

template <class T>
struct OrvikColumn {
    QString label;                          // header text; may be empty (a picture column)
    std::function<QString(const T&)> cell;  // the cell's plain text; none for a painted cell
    double width = 160;                     // preferred width
    bool flex = false;                      // shares the width left over, at least 96
    bool numeric = false;                   // right-aligned, figures of equal width
    bool sortable = false;
    std::function<TableValue(const T&)> sortValue;
    std::optional<OrvikColumnRole> role;
    std::optional<QString> id;  // the column's key; its label when absent
    std::function<TableNumber(const T&)> sumValue;
    std::function<QString(const TableNumber&)> sumText;
    bool hideable = true;
    bool hiddenByDefault = false;
    std::optional<double> minWidth;
    std::optional<int> priority;  // columns with a priority may be left out when space runs short

    QString key() const { return id ? *id : label; }
};

// The table's texts, chosen by the screen in the active language.
struct OrvikTableLabels {
    QString all = QStringLiteral("All");
    QString filters = QStringLiteral("Filters");
    QString group = QStringLiteral("Group");
    QString sort = QStringLiteral("Sort");
    QString columns = QStringLiteral("Columns");
    QString rowsPerPage = QStringLiteral("Rows per page");
    QString searchHint = QStringLiteral("Search");
    QString shownColumns = QStringLiteral("Shown · drag to reorder");
    QString hiddenColumns = QStringLiteral("Hidden");
    QString comfortable = QStringLiteral("Comfortable");
    std::function<QString(int count)> show;
    std::function<QString(int matching, int all)> match;
    std::function<QString(int first, int last, int matching, int all)> showing;
    std::function<QString(int count)> totals;
    std::function<QString(int count)> viewTotals;  // optional
    std::optional<QString> last7Days, last30Days, custom, quickLook;
};

struct OrvikTableSortOption {
    QString label;
    TableSort sort;
};

struct OrvikTableGroupOption {
    QString key;  // the grouping key
    QString label;
};

template <class T>
struct OrvikTableBulkAction {
    QString label;
    std::optional<char32_t> icon;
    std::function<void(const std::vector<T>&)> onPressed;  // the selected rows, in table order
    QString key;
};

enum class OrvikFilterKind { choice, number, text, timeOfDay };

struct OrvikFilterOption {
    QString value;  // the choice key
    QString label;
};

struct OrvikFilterSection {
    OrvikFilterKind kind = OrvikFilterKind::choice;
    QString key;  // the filter key in the query
    QString label;
    std::optional<QString> hint;
    std::vector<OrvikFilterOption> options;
    bool counted = false;
    std::optional<QString> fromLabel, toLabel, fromHint, toHint;
};

template <class T>
struct OrvikTableFacetRow {
    OrvikFilterSection section;
    QString label;
    std::function<QString(const std::vector<const T*>&)> figure;
    std::map<QString, QColor> colors;
    std::map<QString, char32_t> icons;  // option key -> icon before its label
};

enum class OrvikTableRowEnd { chevron, menu };
enum class OrvikTableToolbar { full, plain };

}  // namespace orvik_ui::table
