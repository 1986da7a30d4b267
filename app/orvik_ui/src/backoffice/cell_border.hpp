#pragma once
// The edge of a pricing cell: a line of a width in a colour.

#include "backoffice/tap_surface.hpp"

#include <QColor>

namespace orvik_ui::backoffice {

// The edge of a cell: a line of a width in a colour, drawn inside the box.
struct OrvikCellBorder {
    double width = 0;
    QColor color;
    bool operator==(const OrvikCellBorder&) const = default;
};

}  // namespace orvik_ui::backoffice
