#pragma once
// The engine that draws the wide table forms: a header, group and row entries, an optional check
// column, row ends (menu button or chevron) and a totals row. Qt's model/view: only the visible
// rows are painted, through one delegate; no widget per row.

#include "orvik_ui/menu/menu_list.hpp"
#include "orvik_ui/table/table_value_tests.hpp"

#include <QTableView>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractItemModel;

namespace orvik_ui::table {

struct OrvikGridColumn {
    QString label;
    double width = 120;  // fitted width
    bool numeric = false;
    std::optional<QString> sortKey;  // none: the header cannot sort
};

// One entry of the grid: a row (by its position in the caller's rows) or a group header.
struct OrvikGridEntry {
    int row = -1;         // -1 for a group header
    QString groupKey;     // group headers only
    QString groupTitle;   // the header text
    QString groupDetail;  // count and sums, drawn at the end
    bool collapsed = false;
    bool isGroup() const { return row < 0; }
};

struct OrvikGridConfig {
    std::vector<OrvikGridColumn> columns;
    std::vector<OrvikGridEntry> entries;
    std::function<QString(int row, int column)> cellText;
    double rowHeight = 44;
    double headerHeight = 28;
    double groupHeight = 38;
    double totalsHeight = 44;
    std::optional<TableSort> sort;
    std::function<void(const QString& sortKey)> onHeaderTap;
    bool sortableHeaders = true;
    bool fullToolbar = true;  // the header marks the sorted column only then
    // Check column: drawn only when selectable.
    bool selectable = false;
    std::function<bool(int row)> isSelected;
    std::function<void(int row)> toggleRow;
    std::function<std::optional<bool>()> selectAllState;
    std::function<void()> onSelectAll;
    std::function<void(int row)> primary;                      // a single tap
    std::function<void(int row)> doubleTap;                    // a second tap on the row within 300 ms
    std::function<void(int row, QPoint globalPos)> secondary;  // secondary click or long press
    // The row end's quick-look button (it takes the place of the chevron and the menu button).
    std::function<void(int row)> quickLook;
    QString quickLookLabel;
    std::function<std::vector<menu::OrvikMenuItem>(int row)> rowMenu;
    std::function<void(const QString& groupKey)> groupToggle;
    // Totals row: a caption and one text per column (empty where not summed).
    bool showTotals = false;
    QString totalsCaption;
    std::vector<QString> totals;
    bool heightFollowsRows = false;  // as tall as the rows, instead of filling the space given
    bool chevronEnds = false;
    std::function<bool(int row)> highlight;
    // List style: airy rows with hairlines, an 8-wide gutter without check boxes, a trail column
    // always (12 wide when empty) and a fade while rows lie below. Grid style (false): ruled rows,
    // a 52-wide check column only when selectable, a trail only for buttons.
    bool listStyle = true;
};

// The widths the styles give the lead (check) and trail (row end) columns; 0 means no column.
// Dense rows (under 44 high) take 17-pixel check boxes instead of 20.
int orvikGridLeadWidth(const OrvikGridConfig& c);
int orvikGridTrailWidth(const OrvikGridConfig& c);

class OrvikGridModel;

// The grid. Keys: "grid.view", "grid.header", "grid.totals". Header sections, rows and row-end
// buttons are painted, so tests reach them through `sectionRect`, `entryRect` and `rowEndRect`.
class OrvikGridEngine : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikGridEngine(QWidget* parent = nullptr);
    void setConfig(OrvikGridConfig config);
    const OrvikGridConfig& config() const { return config_; }
    QTableView* view() const { return view_; }
    // Model column of a configured column (the lead column comes first when there is one).
    int modelColumn(int column) const { return column + (orvikGridLeadWidth(config_) > 0 ? 1 : 0); }
    bool hasRowEnd() const {
        return static_cast<bool>(config_.rowMenu) || config_.chevronEnds || static_cast<bool>(config_.quickLook);
    }
    // Whether more than one pixel of rows lies below the visible part (list style shows a fade).
    bool moreBelow() const { return moreBelow_; }
    // Simulated tap hold on a row (what a held mouse button or finger does).
    static constexpr int kLongPressMs = 500;
    QRect entryRect(int entry) const;   // in view-port coordinates
    QRect rowEndRect(int entry) const;  // the row's menu button
    QRect checkRect(int entry) const;
    int naturalHeight() const;
    // Opens the row menu of an entry at its button, as a click on it does.
    void openRowMenu(int entry);

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onClicked(const QModelIndex& index);
    void onHeaderClicked(int section);
    void applySizes();
    void tapped(int entry);
    QTimer* longPress_;
    QPoint pressAt_;  // global
    bool pressValid_ = false;
    bool longPressed_ = false;
    QElapsedTimer lastTap_;
    int lastTapRow_ = -1;
    OrvikGridConfig config_;
    OrvikGridModel* model_;
    QTableView* view_;
    QWidget* totals_;
    QWidget* fade_;
    bool moreBelow_ = false;
    void followScroll();
};

}  // namespace orvik_ui::table
