#pragma once
// A searchable menu: a filter field over the matching items.

#include "orvik_ui/menu/menu_list.hpp"

#include <QWidget>

#include <functional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace orvik_ui::kit {
class KitTextField;
}  // namespace orvik_ui::kit

namespace orvik_ui::menu {

// The body of a searchable menu: a filter field over the matching items.
class OrvikSearchMenuList : public QWidget {
    Q_OBJECT
  public:
    OrvikSearchMenuList(std::vector<OrvikMenuItem> items, std::function<void()> close, QWidget* parent = nullptr);

    // Indexes of the items matching a filter text (trimmed, case-insensitive substring).
    static std::vector<int> matching(const std::vector<OrvikMenuItem>& items, const QString& filter);
    static int listHeight(int count) { return std::min(OrvikMenuRow::kHeight * count, 340); }

    kit::KitTextField* filterField() const { return field_; }
    void setFilter(const QString& text);
    void submit();
    std::vector<int> shownIndexes() const { return shown_; }
    QWidget* listView() const { return list_; }
    QWidget* emptyMessage() const { return empty_; }

  protected:
    void showEvent(QShowEvent*) override;

  private:
    void rebuild();
    std::vector<OrvikMenuItem> items_;
    std::function<void()> close_;
    kit::KitTextField* field_;
    QScrollArea* list_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
    QWidget* empty_;
    std::vector<int> shown_;
    bool focusedOnce_ = false;
};

}  // namespace orvik_ui::menu
