#include "platform_support/platform_support.hpp"

namespace orvik_app::platform_support {

QString hostPlatform() { return QStringLiteral("linux"); }

bool canActivateWithBrowser(const QString& platform) {
    return platform == QLatin1String("macos") || platform == QLatin1String("windows") ||
           platform == QLatin1String("linux") || platform == QLatin1String("android") ||
           platform == QLatin1String("ios");
}

bool offersHaptics(const QString& platform) {
    return platform == QLatin1String("android") || platform == QLatin1String("ios");
}

}  // namespace orvik_app::platform_support
