#pragma once
// Stepping back inside a tab and leaving forms, each asking the tab's leave guard first.

#include "tab_leave_guard/tab_leave_guards.hpp"
#include "tabs/tab_history.hpp"

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;

namespace orvik_app::tab_back {

using tab_leave_guard::TabNavigator;

// True whenever the active tab could step back (even when its guard then said no);
// otherwise runs `otherwise` and answers false.
QCoro::Task<bool> stepBackGuarded(QWidget* context, TabNavigator navigator, std::function<void()> otherwise = nullptr);
// A page back button with a fallback, run only when nothing stepped back and the tab may be left.
QCoro::Task<void> stepBackOr(QWidget* context, TabNavigator navigator, std::function<void()> fallback);
// The system back and the compact back button: step back, else close the tab.
QCoro::Task<void> backOrCloseTab(QWidget* context, TabNavigator navigator);
// After a form saved its record: the record takes the form's place; no guard is asked.
void leaveFormForRecord(const TabNavigator& navigator, const tabs::OrvikPage& record, const QString& formTabId);
// After a form finished or was discarded: back to its list; no guard is asked.
void leaveFormForList(const TabNavigator& navigator, const tabs::OrvikPage& list,
                      const std::optional<QString>& formTabId);

}  // namespace orvik_app::tab_back
