#pragma once
// The App's spinner over the kit spinner.

#include "orvik_ui/controls/toggle.hpp"
#include "orvik_ui/kit/kit_alert.hpp"
#include "orvik_ui/kit/kit_badge.hpp"
#include "orvik_ui/kit/kit_button.hpp"
#include "orvik_ui/kit/kit_card.hpp"
#include "orvik_ui/kit/kit_checkbox.hpp"
#include "orvik_ui/kit/kit_separator.hpp"
#include "orvik_ui/kit/kit_spinner.hpp"

namespace orvik_ui::controls {

class OrvikSpinner : public kit::KitSpinner {
    Q_OBJECT
  public:
    explicit OrvikSpinner(QWidget* parent = nullptr) : kit::KitSpinner(parent) { setFixedSize(18, 18); }
};

}  // namespace orvik_ui::controls
