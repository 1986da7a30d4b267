#pragma once
// The filters sheet: every filter section, the saved views, the date window and the grouping,
// edited on a draft copy of the query and applied or dropped as a whole.

#include "orvik_ui/table/table_source.hpp"
#include "orvik_ui/table/table_columns.hpp"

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

struct OrvikTableFiltersSetup {
    QString title;
    std::vector<OrvikFilterSection> sections;
    std::vector<std::pair<QString, QString>> views;  // key, label
    QString allText, viewText, dateTitle, groupTitle, noneText, resetText;
    std::optional<QString> windowKey;
    std::vector<TableDatePreset> datePresets;
    std::function<QString(TableDatePreset)> presetLabel;
    std::vector<OrvikTableGroupOption> groupOptions;
    std::function<QString(int count)> applyText;         // "Show 12 customers"
    std::function<int(const TableQuery&)> count;         // rows a draft would show
    std::function<TableQuery(const TableQuery&)> reset;  // the screen's defaults for a draft
    std::function<int(const TableQuery&)> filterCount;   // what a query sets, for the pending note
    // Per-option counts of counted choice sections. In memory: computed at every change of the
    // draft. From a store (`askCounts` set): asked with the counted keys, one request at a time,
    // the last answer kept on screen meanwhile; the match count then comes from it too.
    std::function<std::map<QString, int>(const TableQuery&, const QString& key)> optionCounts;
    std::function<void(const TableQuery&, const std::set<QString>& facets,
                       std::function<void(std::optional<TableCounts>)>)>
        askCounts;
};

// Keys: "table.filters.panel", "table.filters.<section>.<option>", "table.filters.<section>.min"
// / ".max" / ".text", "table.filters.view.<key>" (".all"), "table.filters.date.<preset>",
// "table.filters.group.<key>" (".none"), "table.filters.reset", ".cancel", ".apply".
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
    void inkLabels();
    void setDraft(TableQuery q);
    void sync();
    void addHeading(QVBoxLayout* into, const QString& title, const std::optional<QString>& hint = std::nullopt);
    OrvikTableChip* addChip(QWidget* row, const QString& key, const QString& text, std::function<bool()> on,
                            std::function<void()> tap);

    OrvikTableFiltersSetup setup_;
    TableQuery draft_;
    TableQuery applied_;  // what the table shows
    QLabel* pending_ = nullptr;
    std::function<void(std::optional<TableQuery>)> close_;
    std::vector<std::pair<OrvikTableChip*, std::function<bool()>>> chips_;
    std::vector<std::pair<QLineEdit*, std::function<QString()>>> edits_;
    controls::OrvikButton* apply_ = nullptr;
    struct CountedChip {
        OrvikTableChip* chip;
        QString key, value;
    };
    std::vector<CountedChip> counted_;
    std::set<QString> facets_;
    std::map<QString, std::map<QString, int>> localCounts_;
    std::optional<TableCounts> storeCounts_;
    std::optional<TableQuery> lastCounted_;
    bool counting_ = false;
    bool syncing_ = false;
};

// Opens the sheet: a bottom sheet on compact windows, else a side panel 448 wide at the right
// edge. `done` gets the applied query, or none when the sheet closed without applying.
form_overlay::OrvikModalRoute* showOrvikTableFilters(
    QWidget* context, std::function<QWidget*(std::function<void(std::optional<TableQuery>)>)> builder,
    std::function<void(std::optional<TableQuery>)> done);

}  // namespace orvik_ui::table
