#pragma once
// The browser-like strip of open pages under the chrome bar.

#include "orvik_ui/menu/menu_list.hpp"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;
class QHBoxLayout;
class QVariantAnimation;

namespace orvik_ui::shell {

struct OrvikTab {
    QString id;
    QString label;
};

struct OrvikTabBarOptions {
    std::vector<OrvikTab> tabs;
    std::optional<QString> activeId;
    bool homeActive = false;
    bool showHome = false;
    bool canOpenTab = false;
    std::function<void(const QString&)> onSelect;
    std::function<void(const QString&)> onClose;
    std::function<void(const QString&)> onCloseOthers;  // absent: no "Close others" entry
    std::function<void()> onCloseAll;                   // absent: no "Close all" entry
    std::function<void()> onHome;
    std::function<void()> onNewTab;
    QWidget* trailing = nullptr;  // a pill at the right end
};

// Holds no tab data of its own: every change goes back to the owner, who passes the new
// tabs. A tab's view lives as long as its id stays among the tabs.
class OrvikTabBar : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikTabBar(OrvikTabBarOptions options, QWidget* parent = nullptr);
    void setOptions(OrvikTabBarOptions options);

    QWidget* tabView(const QString& id) const;
    QScrollArea* strip() const { return strip_; }
    // Opens the tab list at a window position for a tab (none: the active one).
    void openList(QPointF windowPosition, std::optional<QString> id);
    std::vector<menu::OrvikMenuItem> listEntries(std::optional<QString> id) const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void sync();
    void revealActive();
    OrvikTabBarOptions options_;
    QHash<QString, QPointer<QWidget>> views_;
    QScrollArea* strip_;
    QWidget* stripBody_;
    QHBoxLayout* stripRow_;
    QWidget* home_ = nullptr;
    QWidget* newTab_ = nullptr;
    QVariantAnimation* reveal_ = nullptr;
};

}  // namespace orvik_ui::shell
