#pragma once
// The bundled font families and their one-time registration.

#include <QString>

namespace orvik_ui::foundation {

// Registers Outfit, Geist and the Lucide icon font with the application once.
// Safe to call repeatedly; needs a QGuiApplication.
void ensureOrvikFonts();

// Family names the kit's faces register under.
inline const QString kOutfitFamily = QStringLiteral("Outfit");
inline const QString kGeistFamily = QStringLiteral("Geist");
inline const QString kLucideFamily = QStringLiteral("lucide");

// Sizes in the design are logical pixels; QFont takes points at the screen's logical DPI.
double pointsForLogicalPixels(double px);

}  // namespace orvik_ui::foundation
