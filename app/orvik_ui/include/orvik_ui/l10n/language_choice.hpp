#pragma once
// What the language pickers read and do; the app binds it to the device's preferences.

#include <QString>

#include <functional>
#include <optional>

namespace orvik_ui::l10n {

struct OrvikLanguageChoice {
    // The language the app shows now, "en" or "sw".
    std::function<QString()> effective;
    // The device's stored choice; none while it follows the system.
    std::function<std::optional<QString>()> stored;
    // True while the device preferences are still being read.
    std::function<bool()> loading;
    // Stores "en" or "sw", or nothing to follow the system again.
    std::function<void(const std::optional<QString>&)> store;
};

}  // namespace orvik_ui::l10n
