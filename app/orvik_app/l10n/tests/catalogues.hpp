#pragma once
// Test support: the English and Swahili catalogues the label tables are asked with. The one
// place tests make catalogues.

#include "orvik_ui/foundation/localization.hpp"

#include <memory>

// A catalogue of its own, for tests that outlive it.
inline std::unique_ptr<orvik_ui::foundation::OrvikLocalizations> freshCatalogue(bool swahili) {
    return std::make_unique<orvik_ui::foundation::OrvikLocalizations>(
        orvik_ui::foundation::OrvikLocalizations{swahili ? QStringLiteral("sw") : QStringLiteral("en")});
}

inline const orvik_ui::foundation::OrvikLocalizations& englishCatalogue() {
    static const auto catalogue = freshCatalogue(false);
    return *catalogue;
}

inline const orvik_ui::foundation::OrvikLocalizations& swahiliCatalogue() {
    static const auto catalogue = freshCatalogue(true);
    return *catalogue;
}
