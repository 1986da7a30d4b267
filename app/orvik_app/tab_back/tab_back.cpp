#include "tab_back/tab_back.hpp"

#include "tab_leave_guard/tab_leave_guards.hpp"
#include "tabs/tabs_controller.hpp"

#include <QPointer>
#include <QWidget>

namespace orvik_app::tab_back {

QCoro::Task<bool> stepBackGuarded(QWidget* context, TabNavigator navigator, std::function<void()> otherwise) {
    QPointer<QWidget> mounted(context);
    const std::optional<QString> id = navigator.tabs->state().activeId;
    if (id && navigator.tabs->canStepBack()) {
        const bool allowed = co_await navigator.guards->mayLeave(*id);
        if (allowed && mounted && navigator.tabs->state().activeId == id) {
            const std::optional<QString> location = navigator.tabs->stepBack();
            if (location && navigator.navigate) navigator.navigate(*location);
        }
        co_return true;
    }
    if (otherwise) otherwise();
    co_return false;
}

QCoro::Task<void> stepBackOr(QWidget* context, TabNavigator navigator, std::function<void()> fallback) {
    QPointer<QWidget> mounted(context);
    const bool handled = co_await stepBackGuarded(context, navigator);
    if (handled) co_return;
    if (const std::optional<QString> active = navigator.tabs->state().activeId) {
        const bool allowed = co_await navigator.guards->mayLeave(*active);
        if (!allowed) co_return;
    }
    if (mounted && fallback) fallback();
}

QCoro::Task<void> backOrCloseTab(QWidget* context, TabNavigator navigator) {
    const std::optional<QString> active = navigator.tabs->state().activeId;
    if (!active) co_return;
    QPointer<QWidget> mounted(context);
    const QString tabId = *active;
    const std::function<void()> closeIt = [mounted, navigator, tabId] {
        if (mounted) tab_leave_guard::closeTabGuarded(mounted, navigator, tabId);
    };
    co_await stepBackGuarded(context, navigator, closeIt);
}

void leaveFormForRecord(const TabNavigator& navigator, const tabs::OrvikPage& record, const QString& formTabId) {
    const QString location = navigator.tabs->retarget(record);
    navigator.tabs->close(formTabId);
    if (navigator.navigate) navigator.navigate(location);
}

void leaveFormForList(const TabNavigator& navigator, const tabs::OrvikPage& list,
                      const std::optional<QString>& formTabId) {
    const QString location = navigator.tabs->open(list);
    if (formTabId) navigator.tabs->close(*formTabId);
    if (navigator.navigate) navigator.navigate(location);
}

}  // namespace orvik_app::tab_back
