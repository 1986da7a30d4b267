#pragma once
// One line of the sales order editor, as far as the order-level discount reads it.

#include <QString>

#include <optional>

namespace orvik_app::shared {

struct EditableLine {
    double quantity = 0;
    double unitPrice = 0;
    std::optional<QString> discountType;  // "percent" marks a percent discount
    double discountValue = 0;
    double lineTotal = 0;  // after the line's own discount
};

}  // namespace orvik_app::shared
