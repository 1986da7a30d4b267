#pragma once
// The head of a back-office page: title, subtitle, back and actions, lifted into the chrome
// bar when the page sits in the app shell on a wide window.

#include "orvik_ui/chrome_actions/chrome_action.hpp"

#include <QMargins>
#include "orvik_ui/shell/page_header_claim.hpp"
#include "orvik_ui/shell/route_scope.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::layout {
class OrvikWrap;
}  // namespace orvik_ui::layout

namespace orvik_ui::backoffice {

enum class OrvikHeaderChrome { automatic, inPage };

struct OrvikPageHeaderOptions {
    QString title;
    std::optional<QString> subtitle;
    int subtitleMaxLines = 1;
    QWidget* meta = nullptr;  // shown before the subtitle
    std::optional<QColor> statusColor;
    QWidget* tag = nullptr;      // shown after the title
    QWidget* leading = nullptr;  // before the heading (a monogram tile)
    std::function<void()> onBack;
    std::vector<QWidget*> actions;
    QWidget* menu = nullptr;  // an overflow menu at the end of the row
    double actionsWidthFactor = 0.62;
    std::optional<QMargins> padding;
    OrvikHeaderChrome chrome = OrvikHeaderChrome::automatic;
};

// Re-decides on every layout whether it lifts: it must hold the chrome's header slot to do
// so, keeps it while its page is covered, and lets go (release after the event loop turns,
// so another header can publish first) when it stops qualifying or goes away.
class OrvikPageHeader : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikPageHeader(OrvikPageHeaderOptions options, QWidget* parent = nullptr);
    ~OrvikPageHeader() override;

    bool isLifted() const { return lifted_; }
    shell::OrvikPageHeaderClaim* heldClaim() const { return held_; }
    // The lift this header publishes now.
    chrome_actions::OrvikChromeLift currentLift() const;
    const OrvikPageHeaderOptions& options() const { return options_; }

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    bool mayLift() const;
    void refresh();
    void letGo();
    void schedulePublish();
    void showInPage();
    void showLifted();
    void placeActions(const std::vector<QWidget*>& views, bool phone);
    void connectScopes();
    void resizeActions();

    OrvikPageHeaderOptions options_;
    QPointer<shell::OrvikPageHeaderClaim> held_;
    QPointer<shell::OrvikRouteScope> route_;
    bool lifted_ = false;
    bool phone_ = false;
    bool publishPending_ = false;
    bool refreshing_ = false;
    QWidget* inPage_;
    QWidget* row_;
    QWidget* back_ = nullptr;
    QWidget* actionsHolder_;  // keeps action views that are shown nowhere
    QWidget* actionsBlock_ = nullptr;
    QWidget* liftedBox_;
};

// Marks a page that shows a phone record bar: headers inside draw no second back button.
class OrvikPhoneRecordScope : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikPhoneRecordScope(QWidget* child, QWidget* parent = nullptr);
    static bool has(const QWidget* widget);
};

}  // namespace orvik_ui::backoffice
