#pragma once
// Menu entries and the list that shows them.

#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::menu {

// One menu entry.
struct OrvikMenuItem {
    QString label;
    std::function<void()> action;
    std::optional<char32_t> icon;
    bool enabled = true;
    bool keepsOpen = false;
    QString key;
};

// Runs a chosen item: closes the menu first unless the item keeps it open.
void orvikPickMenuItem(const OrvikMenuItem& item, const std::function<void()>& close);

// Arrow keys in a menu: moves the focus from a row to the next (or previous) focusable
// row beside it, wrapping around; false when there is none.
bool orvikMoveMenuFocus(QWidget* from, bool down);

// One 34-high row of a menu.
class OrvikMenuRow : public QWidget {
    Q_OBJECT
  public:
    OrvikMenuRow(OrvikMenuItem item, std::function<void()> close, QWidget* parent = nullptr);
    const OrvikMenuItem& item() const { return item_; }
    static constexpr int kHeight = 34;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

  private:
    void pick();
    OrvikMenuItem item_;
    std::function<void()> close_;
    bool hover_ = false;
};

// The rows of a list of items in a scroll view 180 to 240 wide and at most 400 high.
class OrvikMenuList : public QScrollArea {
    Q_OBJECT
  public:
    OrvikMenuList(std::vector<OrvikMenuItem> items, std::function<void()> close, QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

}  // namespace orvik_ui::menu
