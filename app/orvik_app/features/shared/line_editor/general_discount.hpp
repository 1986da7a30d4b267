#pragma once
// One discount for the whole sales order, kept on the stored lines: read back out of lines saved
// with one, its money amount, and its spreading over the lines. The arithmetic is the core's, so
// every device computes the same cents.

#include "features/shared/line_editor/editable_line.hpp"

#include <QString>

#include <optional>
#include <vector>

namespace orvik_app::shared {

struct GeneralDiscount {
    QString mode;  // "percent" or "amount"
    double value = 0;
    bool operator==(const GeneralDiscount&) const = default;
};

struct AllocatedLine {
    double lineTotal = 0;
    std::optional<QString> type;
    std::optional<double> value;
    bool operator==(const AllocatedLine&) const = default;
};

// One percent shared by every line reads as that percent; anything else as the lines' money
// discounts added and rounded to cents.
GeneralDiscount inferGeneralDiscount(const std::vector<EditableLine>& lines);
// Never above the gross; 0 for a value that is not a finite number above 0.
double generalDiscountAmount(const std::vector<EditableLine>& lines, const QString& mode, double value);
// One allocated line per given line, in order.
std::vector<AllocatedLine> allocateGeneralDiscount(const std::vector<EditableLine>& lines, const QString& mode,
                                                   double value);
// Quantity times unit price over the lines, unrounded.
double editableLinesGross(const std::vector<EditableLine>& lines);

}  // namespace orvik_app::shared
