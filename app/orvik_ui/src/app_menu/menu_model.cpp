#include "orvik_ui/app_menu/menu_model.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

namespace orvik_ui::app_menu {

OrvikMenuFill OrvikMenuFill::of(const QWidget* context) {
    const auto& t = foundation::compact(context);
    if (t.isDark()) return {QColor(Qt::white), t.canvas, QColor::fromRgba(0x1A101820)};
    return {t.ink, t.surface, QColor::fromRgba(0x29FFFFFF)};
}

}  // namespace orvik_ui::app_menu
