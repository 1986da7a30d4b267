#pragma once
// The host platform's name and the checks callers make on it.

#include <QString>

namespace orvik_app::platform_support {

// One of "macos", "windows", "linux", "android", "ios"; this build answers "linux".
QString hostPlatform();
// Device set-up through the system browser, owner recovery, the keypad choice and LAN hub
// hosting are offered on these desktop and phone platforms only.
bool canActivateWithBrowser(const QString& platform);
bool offersHaptics(const QString& platform);

}  // namespace orvik_app::platform_support
