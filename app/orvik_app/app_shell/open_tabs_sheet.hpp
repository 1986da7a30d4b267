#pragma once
// The side sheet listing the open tabs: tap one to go back to it, close one through its guard.

#include "tab_leave_guard/tab_leave_guards.hpp"

class QWidget;

namespace orvik_app::app_shell {

// Title "Open tabs" (key "sheet.tabs"); one row per tab keyed "sheet.tabs." and the tab id,
// its close button that key and ".close". Completes when the sheet closes.
void showOpenTabsSheet(QWidget* context, tab_leave_guard::TabNavigator navigator, std::function<void()> done = {});

}  // namespace orvik_app::app_shell
