#pragma once
// The text of a signed quantity.

#include <QString>

#include <functional>

namespace orvik_ui::backoffice {

// "+ " or "− " (U+2212) and a space before the formatted magnitude; 0 has no sign.
QString orvikSigned(double value, const std::function<QString(double)>& format);

}  // namespace orvik_ui::backoffice
