#pragma once
// The App's checkbox over the kit checkbox.

#include "orvik_ui/controls/toggle.hpp"
#include "orvik_ui/kit/kit_alert.hpp"
#include "orvik_ui/kit/kit_badge.hpp"
#include "orvik_ui/kit/kit_button.hpp"
#include "orvik_ui/kit/kit_card.hpp"
#include "orvik_ui/kit/kit_checkbox.hpp"
#include "orvik_ui/kit/kit_separator.hpp"
#include "orvik_ui/kit/kit_spinner.hpp"

#include <functional>
#include <optional>

namespace orvik_ui::controls {

class OrvikCheckbox : public kit::KitCheckbox {
    Q_OBJECT
  public:
    OrvikCheckbox(bool value, const QString& label, std::optional<QString> description,
                  std::function<void(bool)> onChanged, QWidget* parent = nullptr)
        : kit::KitCheckbox(value, label, std::move(description), std::move(onChanged), parent) {}
};

}  // namespace orvik_ui::controls
