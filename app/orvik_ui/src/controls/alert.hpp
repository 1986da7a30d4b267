#pragma once
// The App's alert over the kit alert, with an optional trailing view.

#include "orvik_ui/controls/toggle.hpp"
#include "orvik_ui/kit/kit_alert.hpp"
#include "orvik_ui/kit/kit_badge.hpp"
#include "orvik_ui/kit/kit_button.hpp"
#include "orvik_ui/kit/kit_card.hpp"
#include "orvik_ui/kit/kit_checkbox.hpp"
#include "orvik_ui/kit/kit_separator.hpp"
#include "orvik_ui/kit/kit_spinner.hpp"

#include <optional>
#include <vector>

namespace orvik_ui::controls {

struct OrvikAlertParts {
    QString title;
    std::optional<QString> description;
    kit::KitAlertVariant variant = kit::KitAlertVariant::info;
    std::vector<QWidget*> actions;
    QWidget* trailing = nullptr;
};

class OrvikAlert : public kit::KitAlert {
    Q_OBJECT
  public:
    explicit OrvikAlert(OrvikAlertParts parts, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::controls
