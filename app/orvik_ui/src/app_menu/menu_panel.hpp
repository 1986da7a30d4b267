#pragma once
// What one module offers: its primary action, what needs attention and its entries.

#include "orvik_ui/app_menu/menu_model.hpp"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QScrollArea;

namespace orvik_ui::app_menu {

enum class OrvikMenuPanelMode { pinned, floating, drawer };

struct OrvikMenuPanelOptions {
    OrvikModule module;
    OrvikMenuContent content;
    std::optional<QString> activeEntry;  // id of the page shown now
    OrvikMenuPanelMode mode = OrvikMenuPanelMode::pinned;
    std::function<void()> onDone;   // runs before every entry, create, attention and primary action
    std::function<void()> onPin;    // shows the pin button
    std::function<void()> onClose;  // shows the close button
};

// The panel beside the rail. Floating and drawer panels lie on the surface tone and mark
// their subtree as raised; a pinned one lies on the sidebar's canvas.
class OrvikMenuPanel : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikMenuPanel(OrvikMenuPanelOptions options, QWidget* parent = nullptr);

    // New content from the owner for the same module; a folded section keeps the user's
    // choice unless the owner's `expanded` changed.
    void setContent(OrvikMenuContent content, std::optional<QString> activeEntry);
    bool raised() const { return options_.mode != OrvikMenuPanelMode::pinned; }
    const OrvikMenuPanelOptions& options() const { return options_; }
    QScrollArea* list() const { return list_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void buildList();
    QWidget* entryRow(const OrvikMenuAction& action, bool quiet);
    QWidget* foldedSection(const OrvikMenuSection& section);
    QWidget* caption(const QString& text);
    std::function<void()> done(std::function<void()> action) const;

    OrvikMenuPanelOptions options_;
    QScrollArea* list_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QHash<QString, bool> expanded_;       // folded section id -> shown open
    QHash<QString, bool> ownerExpanded_;  // folded section id -> the owner's last value
};

}  // namespace orvik_ui::app_menu
