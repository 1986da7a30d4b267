#pragma once
// The app menu at the left of a wide window: a pinned sidebar, or a rail whose panel floats.

#include "orvik_ui/app_menu/menu_model.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace orvik_ui::app_menu {

class OrvikMenuPanel;
class OrvikSidebarBody;

struct OrvikAppMenuOptions {
    std::vector<OrvikModule> modules;  // none: the menu takes no space
    std::function<OrvikMenuContent(const QString&)> contentFor;
    bool locked = false;  // no floating panel; module buttons do nothing
    std::optional<QString> activeModule;
    std::optional<QString> activeEntry;
    OrvikMenuIdentity workspace;
    std::optional<OrvikMenuIdentity> account;
    bool pinned = false;  // the owner keeps it
    std::function<void(bool)> onPinnedChanged;
    double topInset = 0;
};

// The owner keeps the pin state: the menu reports each change the user makes and takes the
// owner's value back without reporting it. Escape closes a floating panel (and is consumed
// only then); a press outside the menu, its panel and open pop-ups closes it and does not
// reach what lies beneath.
class OrvikAppMenu : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikAppMenu(OrvikAppMenuOptions options, QWidget* parent = nullptr);
    ~OrvikAppMenu() override;

    void setOptions(OrvikAppMenuOptions options);

    bool pinned() const { return pinned_; }
    bool floating() const { return floatingPanel_ != nullptr; }
    QString openId() const { return openId_; }
    OrvikSidebarBody* body() const { return body_; }
    QWidget* floatingPanel() const { return floatingPanel_; }
    int targetWidth() const;

    static constexpr int kRailWidth = 68;
    static constexpr int kPinnedWidth = 372;
    static constexpr int kFloatingWidth = 324;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;

  private:
    QString initialModule() const;
    OrvikModule openModuleValue() const;
    void rebuildBody();
    void refreshBody();
    void openModule(const QString& id);
    void toggleFromRail();
    void close();
    void setPinned(bool value);
    void showFloating();
    void placeFloating();
    void animateWidth();

    OrvikAppMenuOptions options_;
    bool pinned_;
    QString openId_;
    OrvikSidebarBody* body_ = nullptr;
    QPointer<QWidget> floatingPanel_;
    QPointer<OrvikMenuPanel> floatingContent_;
    QVariantAnimation* widthAnimation_ = nullptr;
    bool filtering_ = false;
};

struct OrvikMenuDrawerOptions {
    std::vector<OrvikModule> modules;
    std::function<OrvikMenuContent(const QString&)> contentFor;
    std::optional<QString> module;  // shown first
    std::optional<QString> activeModule;
    std::optional<QString> activeEntry;
    OrvikMenuIdentity workspace;
    std::optional<OrvikMenuIdentity> account;
};

// Opens the menu as a drawer from the left edge of `context`'s window; `onClosed` runs once
// it has closed (at once, with nothing shown, when there are no modules).
QWidget* showOrvikMenuDrawer(QWidget* context, OrvikMenuDrawerOptions options, std::function<void()> onClosed = {});

// The drawer's width in a window of the given width.
int orvikMenuDrawerWidth(int windowWidth);

}  // namespace orvik_ui::app_menu
