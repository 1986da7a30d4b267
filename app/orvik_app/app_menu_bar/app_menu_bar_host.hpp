#pragma once
// Turns the menu tree into the window's QMenuBar and runs its commands.

#include "app_menu_bar/app_menu_tree.hpp"
#include "tab_leave_guard/tab_leave_guards.hpp"

#include <functional>

class QMenuBar;
class QWidget;

namespace orvik_app::app_menu_bar {

// What the menu bar's commands act through.
struct MenuCommandContext {
    QWidget* context = nullptr;
    tab_leave_guard::TabNavigator navigator;
    std::function<void()> openCommandPalette;  // the command palette's opener
};

void runAppMenuCommand(const MenuCommandContext& context, const AppMenuCommand& command);

// Replaces the bar's menus: titles and labels through the navigation labels, separators
// only between non-empty runs, shortcuts for the entries that carry one.
void fillAppMenuBar(QMenuBar* bar, const std::vector<AppMenu>& menus, const MenuCommandContext& context);

}  // namespace orvik_app::app_menu_bar
