#pragma once
// The App's badge over the kit badge.

#include "orvik_ui/controls/toggle.hpp"
#include "orvik_ui/kit/kit_alert.hpp"
#include "orvik_ui/kit/kit_badge.hpp"
#include "orvik_ui/kit/kit_button.hpp"
#include "orvik_ui/kit/kit_card.hpp"
#include "orvik_ui/kit/kit_checkbox.hpp"
#include "orvik_ui/kit/kit_separator.hpp"
#include "orvik_ui/kit/kit_spinner.hpp"

namespace orvik_ui::controls {

class OrvikBadge : public kit::KitBadge {
    Q_OBJECT
  public:
    OrvikBadge(const QString& text, kit::KitBadgeVariant variant = kit::KitBadgeVariant::secondary,
               QWidget* parent = nullptr);
};

}  // namespace orvik_ui::controls
