#pragma once
// The filterable option list of the select.

#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QListView;

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::form {

class OrvikTextField;

using OrvikSelectOption = std::pair<QVariant, QString>;  // value and label

// A filter field ("select.search") over a list view of the matching options. Labels are
// folded once per options list and the last filtered list is kept for its query. Rows are
// drawn by a delegate at a fixed height (34, or 44 in the sheet form), so only the rows in
// view are painted however long the list. Enter in the field picks the first match.
class OrvikSelectOptions : public QWidget {
    Q_OBJECT
  public:
    OrvikSelectOptions(std::vector<OrvikSelectOption> options, std::optional<QVariant> value,
                       std::function<void(const QVariant&)> onPick, std::optional<int> width, bool sheet,
                       QWidget* parent = nullptr);
    ~OrvikSelectOptions() override;

    // Another options list: labels folded again, the typed query kept.
    void setOptions(std::vector<OrvikSelectOption> options);
    void setQuery(const QString& text);
    // Indexes of the options the query shows, in option order.
    const std::vector<int>& visible();
    int foldCount() const { return foldCount_; }
    int listHeight() const;
    int rowHeight() const { return sheet_ ? 44 : 34; }

    OrvikTextField* filterField() const { return field_; }
    QListView* listView() const { return view_; }
    kit::KitText* emptyMessage() const { return empty_; }
    // Picks the option shown in a row of the list.
    void pickRow(int row);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    class Model;
    void refresh();
    std::vector<OrvikSelectOption> options_;
    std::optional<QVariant> value_;
    std::function<void(const QVariant&)> onPick_;
    bool sheet_;
    QString query_;
    std::vector<QString> folded_;
    bool foldedReady_ = false;
    int foldCount_ = 0;
    std::optional<std::pair<QString, std::vector<int>>> cache_;
    std::vector<int> all_;
    OrvikTextField* field_;
    QListView* view_;
    std::unique_ptr<Model> model_;
    kit::KitText* empty_;
    bool focusedOnce_ = false;
};

// The sheet's title: the placeholder, else a first label starting with "select", else "Choose".
QString orvikSelectSheetTitle(const std::optional<QString>& placeholder, const std::vector<OrvikSelectOption>& options);

}  // namespace orvik_ui::form
