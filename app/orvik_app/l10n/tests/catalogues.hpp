#pragma once
// Test support: the English and Swahili catalogues the label tables are asked with.

#include "orvik_ui/foundation/localization.hpp"

inline const orvik_ui::foundation::OrvikLocalizations& englishCatalogue() {
    static const orvik_ui::foundation::OrvikLocalizations catalogue{QStringLiteral("en")};
    return catalogue;
}

inline const orvik_ui::foundation::OrvikLocalizations& swahiliCatalogue() {
    static const orvik_ui::foundation::OrvikLocalizations catalogue{QStringLiteral("sw")};
    return catalogue;
}
