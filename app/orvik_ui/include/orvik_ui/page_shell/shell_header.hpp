#pragma once
// A page's header that publishes into the chrome bar at every window width.

#include <QColor>
#include <QMargins>
#include "orvik_ui/shell/page_header_claim.hpp"
#include "orvik_ui/shell/route_scope.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::page_shell {

struct OrvikShellHeaderOptions {
    QString subtitle;
    std::optional<QString> title;  // absent: the chrome bar keeps its own title
    std::function<void()> onBack;
    std::vector<QWidget*> actions;        // lift when they describe to chrome actions
    std::vector<QWidget*> inPageActions;  // always stay in the page
    std::optional<QColor> statusColor;
    double actionsWidthFactor = 0.62;
    QMargins padding{16, 8, 16, 10};
};

// Holds the header slot whenever it can and republishes after each layout; when the slot
// is refused it draws a full header in the page on wide windows and nothing on phones.
class OrvikShellHeader : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikShellHeader(OrvikShellHeaderOptions options, QWidget* parent = nullptr);
    ~OrvikShellHeader() override;

    enum class Form { empty, actions, fallback };
    Form form() const { return form_; }
    shell::OrvikPageHeaderClaim* heldClaim() const { return held_; }

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void refresh();
    void release();
    void show(Form form, const std::optional<QString>& fallbackTitle, const std::vector<QWidget*>& inPage);
    OrvikShellHeaderOptions options_;
    QPointer<shell::OrvikPageHeaderClaim> held_;
    QPointer<shell::OrvikRouteScope> route_;
    Form form_ = Form::empty;
    QString shownFallbackTitle_;
    bool refreshing_ = false;
    bool publishPending_ = false;
    QWidget* holder_;
    QWidget* content_ = nullptr;
};

}  // namespace orvik_ui::page_shell
