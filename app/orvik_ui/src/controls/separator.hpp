#pragma once
// The App's separator over the kit separator.

#include "orvik_ui/controls/toggle.hpp"
#include "orvik_ui/kit/kit_alert.hpp"
#include "orvik_ui/kit/kit_badge.hpp"
#include "orvik_ui/kit/kit_button.hpp"
#include "orvik_ui/kit/kit_card.hpp"
#include "orvik_ui/kit/kit_checkbox.hpp"
#include "orvik_ui/kit/kit_separator.hpp"
#include "orvik_ui/kit/kit_spinner.hpp"

namespace orvik_ui::controls {

class OrvikSeparator : public kit::KitSeparator {
    Q_OBJECT
  public:
    explicit OrvikSeparator(QWidget* parent = nullptr) : kit::KitSeparator(parent) {}
};

}  // namespace orvik_ui::controls
