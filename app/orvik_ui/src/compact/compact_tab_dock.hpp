#pragma once
// The phone till's bottom tab dock.

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::compact {

struct DockItem {
    char32_t icon;
    QString label;
    std::optional<int> badgeCount;
    QString key;
};

struct OrvikTab {
    QString id;
    QString label;
};

// The phone till's bottom tab dock.
class CompactTabDock : public QWidget {
    Q_OBJECT
  public:
    CompactTabDock(std::vector<DockItem> items, int selected, std::function<void(int)> onSelect, bool floating,
                   QWidget* parent = nullptr);
    QSize sizeHint() const override;
    int selected() const { return selected_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int selected_;
    bool floating_;
};

}  // namespace orvik_ui::compact
