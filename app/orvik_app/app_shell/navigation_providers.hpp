#pragma once
// The providers of the App's navigation: the initial location, the tabs of the run with
// their state, and the leave guards.

#include "providers/provider.hpp"
#include "tab_leave_guard/tab_leave_guards.hpp"
#include "tabs/tabs_controller.hpp"

#include <memory>

namespace orvik_app::app_shell {

// ORVIK_INITIAL_ROUTE when set and not empty, else "/app/home".
extern const providers::Provider<QString> initialRouteProvider;
// The one tabs controller of the run, started at the initial location (read, not watched).
extern const providers::Provider<std::shared_ptr<tabs::TabsController>> tabsProvider;
// The tabs state, renewed on every change of the controller.
extern const providers::StreamProvider<tabs::TabsState> tabsStateProvider;
// The visit history of the tabs, read again whenever the tabs state changes.
extern const providers::Provider<tabs::TabHistory> tabHistoryProvider;
// The one registry of leave guards.
extern const providers::Provider<std::shared_ptr<tab_leave_guard::TabLeaveGuards>> tabLeaveGuardProvider;

}  // namespace orvik_app::app_shell
