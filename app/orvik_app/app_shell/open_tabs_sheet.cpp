#include "app_shell/open_tabs_sheet.hpp"

#include "l10n/navigation_labels.hpp"
#include "orvik_ui/components/sheets.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "page_registry/page_registry.hpp"
#include "tabs/tabs_controller.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvik_app::app_shell {

namespace {

// Pops the overlay the widget sits in.
void tabsSheetClose(QWidget* inside) {
    for (QWidget* w = inside; w; w = w->parentWidget())
        if (auto* route = qobject_cast<orvik_ui::form_overlay::OrvikModalRoute*>(w)) {
            route->pop();
            return;
        }
}

// The rows, rebuilt on every change of the tabs while the sheet is open.
class OpenTabsList : public QWidget {
  public:
    explicit OpenTabsList(tab_leave_guard::TabNavigator navigator) : navigator_(std::move(navigator)) {
        setObjectName(QStringLiteral("sheet.tabs.list"));
        layout_ = new QVBoxLayout(this);
        layout_->setContentsMargins(0, 0, 0, 0);
        connect(navigator_.tabs, &tabs::TabsController::stateChanged, this, [this] { rebuild(); });
        rebuild();
    }

  private:
    void rebuild() {
        while (QLayoutItem* item = layout_->takeAt(0)) {
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        const tabs::TabsState& state = navigator_.tabs->state();
        activeWhenBuilt_ = state.activeId;
        const auto catalogue = orvik_ui::foundation::l10n(this);
        if (state.tabs.empty()) {
            auto* empty = new QLabel(catalogue.tabsNoneOpen());
            empty->setObjectName(QStringLiteral("sheet.tabs.empty"));
            layout_->addWidget(empty);
            return;
        }
        for (const tabs::OrvikPage& tab : state.tabs) {
            const QString id = tab.id;
            const QString label =
                page_registry::orvikPageById(id) ? l10n::navigationLabel(catalogue, tab.label) : tab.label;
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("sheet.tabs.") + id);
            row->setProperty("active", state.activeId == id);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            orvik_ui::menu::OrvikMenuAction action;
            action.label = label;
            action.id = id;
            QPointer<OpenTabsList> self(this);
            action.onTap = [nav = navigator_, id] {
                if (const auto location = nav.tabs->activate(id); location && nav.navigate) nav.navigate(*location);
            };
            auto* tap = new orvik_ui::components::OrvikTouchRow(action, [self] {
                if (self) tabsSheetClose(self);
            });
            tap->setObjectName(QStringLiteral("sheet.tabs.") + id + QStringLiteral(".open"));
            line->addWidget(tap, 1);
            auto* close = new QToolButton;
            close->setText(QStringLiteral("\u00d7"));
            close->setAccessibleName(catalogue.tabsCloseTab(label));
            close->setObjectName(QStringLiteral("sheet.tabs.") + id + QStringLiteral(".close"));
            connect(close, &QToolButton::clicked, this, [this, id] { closeTab(id); });
            line->addWidget(close);
            layout_->addWidget(row);
        }
    }

    void closeTab(const QString& id) {
        QPointer<OpenTabsList> self(this);
        [](QPointer<OpenTabsList> list, tab_leave_guard::TabNavigator nav, QString tabId) -> QCoro::Task<void> {
            const bool allowed = co_await nav.guards->mayLeave(tabId);
            if (!allowed || !list) co_return;
            const bool wasActive = list->activeWhenBuilt_ == tabId;
            const std::optional<QString> next = nav.tabs->close(tabId);
            if (wasActive && next && list) {
                tabsSheetClose(list);
                if (nav.navigate) nav.navigate(*next);
            }
        }(self, navigator_, id);
    }

    tab_leave_guard::TabNavigator navigator_;
    QVBoxLayout* layout_ = nullptr;
    std::optional<QString> activeWhenBuilt_;
};

}  // namespace

void showOpenTabsSheet(QWidget* context, tab_leave_guard::TabNavigator navigator, std::function<void()> done) {
    const int count = int(navigator.tabs->state().tabs.size());
    const auto catalogue = orvik_ui::foundation::l10n(context);
    orvik_ui::components::OrvikSheetOptions options;
    options.key = QStringLiteral("sheet.tabs");
    if (count > 0) {
        options.subtitle = catalogue.tabsOpenCount(count);
        options.footerNote = catalogue.tabsTapToGoBack();
    }
    orvik_ui::components::showOrvikSheet(context, {new OpenTabsList(std::move(navigator))}, catalogue.tabsOpenTabs(),
                                         options, std::move(done));
}

}  // namespace orvik_app::app_shell
