#pragma once
// The App's card, whose fill alternates between surface and sunken as cards nest.

#include "orvik_ui/controls/toggle.hpp"
#include "orvik_ui/kit/kit_alert.hpp"
#include "orvik_ui/kit/kit_badge.hpp"
#include "orvik_ui/kit/kit_button.hpp"
#include "orvik_ui/kit/kit_card.hpp"
#include "orvik_ui/kit/kit_checkbox.hpp"
#include "orvik_ui/kit/kit_separator.hpp"
#include "orvik_ui/kit/kit_spinner.hpp"

#include <optional>

namespace orvik_ui::controls {

struct OrvikCardParts {
    std::optional<QString> title;
    std::optional<QString> description;
    QWidget* headerEnd = nullptr;
    QWidget* content = nullptr;
    QWidget* footer = nullptr;
    std::optional<QColor> borderColor;
};

// A card whose fill alternates between `surface` and `sunken` as cards nest.
class OrvikCard : public kit::KitCard {
    Q_OBJECT
  public:
    explicit OrvikCard(OrvikCardParts parts, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::controls
