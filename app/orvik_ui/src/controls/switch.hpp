#pragma once
// The App's switch: the bare toggle with the kit's disabled look.

#include "orvik_ui/controls/toggle.hpp"

#include <functional>

namespace orvik_ui::controls {

class OrvikSwitch : public OrvikToggle {
    Q_OBJECT
  public:
    OrvikSwitch(bool value, std::function<void(bool)> onChanged, const QString& label, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::controls
