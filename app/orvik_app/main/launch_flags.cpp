#include "main/launch_flags.hpp"

namespace orvik_app::main {

namespace {
bool launchFlagValue = false;
}  // namespace

bool launchedAtLoginFrom(const QStringList& arguments) { return arguments.contains(QStringLiteral("--autostart")); }

bool launchedAtLogin() { return launchFlagValue; }

void setLaunchedAtLogin(bool value) { launchFlagValue = value; }

}  // namespace orvik_app::main
