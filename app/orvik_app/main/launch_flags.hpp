#pragma once
// The launched-at-login flag: the process was started by the session's autostart entry.

#include <QStringList>

namespace orvik_app::main {

// True exactly when one argument is "--autostart" ("--autostart=1" does not count).
bool launchedAtLoginFrom(const QStringList& arguments);

// The process-wide flag, set by the start-up before the root view starts.
bool launchedAtLogin();
void setLaunchedAtLogin(bool value);

}  // namespace orvik_app::main
