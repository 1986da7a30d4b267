#pragma once
// One-line label widths, measured once per text, style and scale.

#include "orvik_ui/foundation/text_style.hpp"

#include <QString>

namespace orvik_ui::chrome_actions {

// A process-wide memo shared by every chrome bar; it empties itself once it holds more
// than 512 entries.
class OrvikChromeTextWidths {
  public:
    static double of(const QString& text, const foundation::OrvikTextStyle& style, double scaler = 1.0);
    // The measuring step alone, without the memo.
    static double measure(const QString& text, const foundation::OrvikTextStyle& style, double scaler = 1.0);
    static int size();
    static void clear();
    static constexpr int kLimit = 512;
};

}  // namespace orvik_ui::chrome_actions
