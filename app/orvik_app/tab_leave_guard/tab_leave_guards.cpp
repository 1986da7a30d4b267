#include "tab_leave_guard/tab_leave_guards.hpp"

#include "tabs/tabs_controller.hpp"

#include <QPointer>
#include <QWidget>

namespace orvik_app::tab_leave_guard {

LeaveGuardHandle TabLeaveGuards::registerGuard(const QString& tabId, LeaveGuard guard) {
    auto handle = std::make_shared<const LeaveGuard>(std::move(guard));
    registerHandle(tabId, handle);
    return handle;
}

void TabLeaveGuards::unregisterGuard(const QString& tabId, const LeaveGuardHandle& guard) {
    const auto it = guards_.constFind(tabId);
    if (it != guards_.cend() && *it == guard) guards_.remove(tabId);
}

QCoro::Task<bool> TabLeaveGuards::mayLeave(const QString& tabId) {
    const LeaveGuardHandle guard = guards_.value(tabId);
    if (!guard || !*guard) co_return true;
    const LeaveGuard run = *guard;  // the registration may change while the answer is awaited
    const bool yes = co_await run();
    co_return yes;
}

QCoro::Task<void> closeTabGuarded(QWidget* context, TabNavigator navigator, QString tabId) {
    QPointer<QWidget> mounted(context);
    const bool allowed = co_await navigator.guards->mayLeave(tabId);
    if (!allowed || !mounted) co_return;
    const bool wasActive = navigator.tabs->state().activeId == tabId;
    std::optional<QString> location = navigator.tabs->close(tabId);
    if (!location && wasActive) location = navigator.tabs->home();
    if (location && navigator.navigate) navigator.navigate(*location);
}

QCoro::Task<bool> mayCloseActiveTab(TabNavigator navigator, std::optional<QString> keepId) {
    const std::optional<QString> active = navigator.tabs->state().activeId;
    if (!active || active == keepId) co_return true;
    const bool yes = co_await navigator.guards->mayLeave(*active);
    co_return yes;
}

}  // namespace orvik_app::tab_leave_guard
