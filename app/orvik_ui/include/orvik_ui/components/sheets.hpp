#pragma once
// Side sheets of views and sheets of actions with large touch rows.

#include "orvik_ui/compact/compact_overlay.hpp"
#include "orvik_ui/menu/menu_action.hpp"
#include "orvik_ui/menu/menu_list.hpp"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::components {

using menu::OrvikMenuAction;

// A large touch row: icon box, label and detail. An enabled row runs `before` (closing
// the sheet) and then the action; a disabled one is dimmed and ignores taps.
class OrvikTouchRow : public QWidget {
    Q_OBJECT
  public:
    OrvikTouchRow(OrvikMenuAction action, std::function<void()> before, QWidget* parent = nullptr);
    const OrvikMenuAction& action() const { return action_; }
    char32_t shownIcon() const;
    double drawnOpacity() const { return action_.enabled ? 1.0 : 0.5; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void run();
    OrvikMenuAction action_;
    std::function<void()> before_;
};

struct OrvikSheetOptions {
    QString key;
    std::optional<QString> subtitle;
    std::optional<char32_t> icon;
    std::optional<QColor> iconColor;
    std::optional<compact::OrvikModalAction> primary;
    std::optional<QString> footerNote;
};

// The views in a side sheet (a bottom sheet on phones) without a Cancel or Close button in
// its footer; `done` runs when it has closed.
void showOrvikSheet(QWidget* context, std::vector<QWidget*> children, const QString& title,
                    OrvikSheetOptions options = {}, std::function<void()> done = {});
// Menu entries as touch rows in a sheet ("sheet.actions"); a choice closes the sheet and
// then runs.
void showOrvikActionsSheet(QWidget* context, std::vector<menu::OrvikMenuItem> items,
                           std::optional<QString> title = std::nullopt, std::function<void()> done = {});

}  // namespace orvik_ui::components
