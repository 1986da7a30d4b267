#pragma once
// The App's pill button over the kit button, and its icon-only form.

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

struct OrvikButtonOptions {
    kit::KitButtonVariant variant = kit::KitButtonVariant::primary;
    kit::KitButtonSize size = kit::KitButtonSize::small;
    std::optional<char32_t> leadingIcon;
    std::optional<char32_t> trailingIcon;
    bool busy = false;
    bool fullWidth = false;
    bool accent = false;  // the brand-green fill
    std::optional<double> height;
};

// The App's button: a borderless pill over the kit button.
class OrvikButton : public kit::KitButton {
    Q_OBJECT
  public:
    OrvikButton(const QString& label, std::function<void()> onPressed, OrvikButtonOptions options = {},
                QWidget* parent = nullptr);
    const OrvikButtonOptions& options() const { return options_; }

  private:
    OrvikButtonOptions options_;
};

class OrvikIconButton : public kit::KitButton {
    Q_OBJECT
  public:
    OrvikIconButton(char32_t icon, const QString& label, std::function<void()> onPressed,
                    kit::KitButtonVariant variant = kit::KitButtonVariant::ghost, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::controls
