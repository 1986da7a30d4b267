#include "backoffice/stock/signed_quantity.hpp"

namespace orvik_ui::backoffice {

QString orvikSigned(double value, const std::function<QString(double)>& format) {
    if (value == 0) return format(0);
    if (value < 0) return QStringLiteral("\u2212 ") + format(-value);
    return QStringLiteral("+ ") + format(value);
}

}  // namespace orvik_ui::backoffice
