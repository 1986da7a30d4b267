#pragma once
// The filters panel: the saved views, the date window, the quick and facet chips, every filter
// section and the grouping, edited on a draft copy of the query and applied or dropped as a
// whole. Only the reset applies at once.

#include "orvik_ui/table/table_source.hpp"
#include "orvik_ui/table/table_columns.hpp"
#include "orvik_ui/table/text_widths.hpp"

#include <QColor>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace orvik_ui::controls {
class OrvikButton;
}  // namespace orvik_ui::controls
namespace orvik_ui::form_overlay {
class OrvikModalRoute;
}  // namespace orvik_ui::form_overlay

namespace orvik_ui::table {

class OrvikTableChip;

// The facet section of an in-memory list: its chips show a summary of the rows they would add.
struct OrvikTableFacetSetup {
    OrvikFilterSection section;
    QString heading;
    // Summary texts over the facet base (the draft's matches without the facet's own filter):
    // under "" the whole base, under each option key the base rows carrying that option.
    std::function<std::map<QString, QString>(const TableQuery& draft)> figures;
    std::map<QString, QColor> colors;   // a small square before an option's label
    std::map<QString, char32_t> icons;  // an icon before an option's label (and its square)
};

struct OrvikTableFiltersSetup {
    QString title;
    std::vector<OrvikFilterSection> sections;
    std::vector<std::pair<QString, QString>> views;  // id, label
    QString allText, viewText, dateTitle, groupTitle, noneText, resetText;
    std::optional<QString> windowKey;
    std::vector<TableDatePreset> datePresets;
    std::function<QString(TableDatePreset)> presetLabel;
    std::optional<OrvikFilterSection> quick;  // its chips always show counts
    std::optional<QString> quickAllText;      // the quick section's first chip; else `allText`
    std::optional<OrvikTableFacetSetup> facet;
    std::vector<OrvikTableGroupOption> groupOptions;
    std::function<QString(int count)> applyText;         // "Show 12 customers"
    std::function<int(const TableQuery&)> count;         // rows a draft would show (in memory)
    std::function<TableQuery(const TableQuery&)> reset;  // the screen's defaults for a draft
    std::function<void(const TableQuery&)> applyQuery;   // makes a query the table's at once
    std::function<int(const TableQuery&)> filterCount;   // what a query sets, for the pending note
    // In memory: every row, and the rows of each saved view.
    int allCount = 0;
    std::function<int(const QString& view)> viewCount;
    // Per-option counts of counted choice sections. In memory: computed at every change of the
    // draft. From a store (`askCounts` set): asked with the counted keys, one request at a time,
    // the last answer kept on screen meanwhile; the match, all-rows and view counts come from it.
    std::function<std::map<QString, int>(const TableQuery&, const QString& key)> optionCounts;
    std::function<void(const TableQuery&, const std::set<QString>& facets,
                       std::function<void(std::optional<TableCounts>)>)>
        askCounts;
};

// Keys: "table.filtersPanel", "table.filters.pending", "table.filters.close",
// "table.filters.reset", "table.filters.apply"; "table.view.all" / "table.view.<id>";
// "table.date.<preset>" / "table.date.custom"; "table.quick.<key>.all" / ".<value>";
// "table.facet.<key>.all" / ".<value>"; "table.filter.<key>.<value>" (choices),
// "table.filter.<key>" (text), ".min" / ".max" (numbers), ".from" / ".to" (times of day, each
// with ".clear"); "table.group.none" / "table.group.<key>".
class OrvikTableFiltersPanel : public QWidget {
    Q_OBJECT
  public:
    OrvikTableFiltersPanel(OrvikTableFiltersSetup setup, TableQuery start,
                           std::function<void(std::optional<TableQuery>)> close, QWidget* parent = nullptr);
    const TableQuery& draft() const { return draft_; }
    // "2 filters · Status, Date not applied yet": what the draft changes; empty when nothing.
    QString pendingNote() const;
    // The count a counted option chip shows.
    std::optional<int> optionCount(const QString& key, const QString& value) const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

  private:
    struct Chip {
        OrvikTableChip* chip;
        std::function<bool()> on;
        QString countKey, countValue;  // set for chips that show an option count
        bool check = false;            // a check mark while chosen
        bool steady = false;           // keeps a minimum width so changing counts do not resize it
    };
    void inkLabels();
    void steadyChipWidths();
    void setDraft(TableQuery q);
    void sync();
    void resetNow();
    void addHeading(QVBoxLayout* into, const QString& title, const std::optional<QString>& hint = std::nullopt);
    OrvikTableChip* addChip(QWidget* row, const QString& key, const QString& text, std::function<bool()> on,
                            std::function<void()> tap);
    void addDateSection(QVBoxLayout* column, QWidget* body);
    void addChoiceChips(QWidget* row, const QString& prefix, const OrvikFilterSection& s, bool counted, bool check);
    void addNumberSection(QVBoxLayout* column, QWidget* body, const OrvikFilterSection& s);
    void addTimeSection(QVBoxLayout* column, QWidget* body, const OrvikFilterSection& s);
    QWidget* textField(QWidget* body, const OrvikFilterSection& s);
    void pickTime(const OrvikFilterSection& s, bool end);
    void pickRange();
    int shownCount(std::optional<QString> view) const;

    OrvikTableFiltersSetup setup_;
    TableQuery draft_;
    TableQuery applied_;  // what the table shows
    QLabel* pending_ = nullptr;
    std::function<void(std::optional<TableQuery>)> close_;
    std::vector<Chip> chips_;
    // Text and number fields by name: the section key, or the key and ".min" / ".max".
    std::map<QString, QLineEdit*> fields_;
    std::vector<std::function<void()>> refreshers_;  // views that follow the draft beyond chips
    controls::OrvikButton* apply_ = nullptr;
    std::set<QString> facets_;  // counted keys
    std::map<QString, std::map<QString, int>> localCounts_;
    std::map<QString, QString> facetFigures_;
    std::optional<TableCounts> storeCounts_;
    OrvikTextWidths chipLabelWidths_;  // emptied when theme or text scale change
    std::optional<TableQuery> lastCounted_;
    bool counting_ = false;
};

// Opens the panel: a bottom sheet on compact windows, else a side panel 448 wide at the right
// edge. `done` gets the applied query, or none when the panel closed without applying.
form_overlay::OrvikModalRoute* showOrvikTableFilters(
    QWidget* context, std::function<QWidget*(std::function<void(std::optional<TableQuery>)>)> builder,
    std::function<void(std::optional<TableQuery>)> done);

}  // namespace orvik_ui::table
