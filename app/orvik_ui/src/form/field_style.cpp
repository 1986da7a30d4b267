#include "form/field_style.hpp"

#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

namespace orvik_ui::form {

double orvikFieldHeight(const QWidget* context, OrvikFieldSize size) {
    if (foundation::isCompact(context)) return 48;
    return size == OrvikFieldSize::small ? 36 : 40;
}

OrvikFieldStyle orvikFieldStyle(const QWidget* context, OrvikFieldSize size) {
    return {.fill = foundation::orvikSecondaryFill(context), .height = orvikFieldHeight(context, size), .radius = 10};
}

}  // namespace orvik_ui::form
