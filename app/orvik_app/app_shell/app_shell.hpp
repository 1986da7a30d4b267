#pragma once
// The frame around every back-office page: chrome bar, tab bar, side menu, status bar and
// the routed page, with the App's keyboard shortcuts and back keys.

#include "features/navigation/app_menu_content.hpp"
#include "tab_leave_guard/tab_leave_guards.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QMenuBar;
class QVBoxLayout;

namespace orvik_ui::shell {
class OrvikTabBar;
}
namespace orvik_ui::app_menu {
class OrvikAppMenu;
}

namespace orvik_app::app_shell {

// The signed-in person as the menu shows them.
struct ShellPerson {
    QString name;
    QString email;
    QString roleLabel;  // the role's access label, empty when none
};

struct AppShellOptions {
    tab_leave_guard::TabNavigator navigator;
    navigation::MenuGates gates;
    navigation::AttentionCounts counts;
    QString companyName;  // the stored settings' name; "Dev Company" when empty
    std::optional<ShellPerson> person;
    std::function<void(const QString& pageId)> openPage;  // the one way to open a page by id
    std::function<void()> openCommandPalette;
    std::function<void()> lock;
    int signedInOnTill = 0;                  // people signed in on this till
    std::function<void()> showTillSessions;  // the till sessions dialog
};

class AppShell : public QWidget {
    Q_OBJECT
  public:
    explicit AppShell(AppShellOptions options, QWidget* parent = nullptr);
    ~AppShell() override;

    // The router's report: the path it shows (without query) and the page built for it.
    void showPage(const QString& location, QWidget* page);
    // While locked, back keys, the mouse back button and the system back do nothing.
    void setLocked(bool locked);
    // The platform's back (the router's back handler): step back, else close the tab.
    void systemBack();
    void setCounts(navigation::AttentionCounts counts);

    QString title() const { return title_; }
    QWidget* page() const { return page_; }
    QMenuBar* menuBar() const { return menuBar_; }
    // Whether the keyboard focus lies in an editable text field.
    static bool typingInField();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void installShortcuts();
    void refresh();
    void rebuildChrome();
    void navigate(const std::optional<QString>& location);
    void openRegistryPage(const QString& pageId);
    void stepBackFromKeys();

    AppShellOptions options_;
    QString location_;
    QString title_;
    bool locked_ = false;
    QMenuBar* menuBar_ = nullptr;
    QWidget* chromeSlot_ = nullptr;
    QVBoxLayout* chromeSlotLayout_ = nullptr;
    QWidget* pageHost_ = nullptr;
    QVBoxLayout* pageHostLayout_ = nullptr;
    QPointer<QWidget> page_;
    orvik_ui::shell::OrvikTabBar* tabBar_ = nullptr;
    orvik_ui::app_menu::OrvikAppMenu* menu_ = nullptr;
    QWidget* statusLeading_ = nullptr;
    QSet<QString> moreExpanded_;
    bool menuPinned_ = false;
};

}  // namespace orvik_app::app_shell
