#pragma once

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
#include <vector>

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

class OrvikSwitch : public OrvikToggle {
  Q_OBJECT
 public:
  OrvikSwitch(bool value, std::function<void(bool)> onChanged, const QString& label,
              QWidget* parent = nullptr);
};

class OrvikBadge : public kit::KitBadge {
  Q_OBJECT
 public:
  OrvikBadge(const QString& text, kit::KitBadgeVariant variant = kit::KitBadgeVariant::secondary,
             QWidget* parent = nullptr);
};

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

class OrvikSeparator : public kit::KitSeparator {
  Q_OBJECT
 public:
  explicit OrvikSeparator(QWidget* parent = nullptr) : kit::KitSeparator(parent) {}
};

class OrvikSpinner : public kit::KitSpinner {
  Q_OBJECT
 public:
  explicit OrvikSpinner(QWidget* parent = nullptr) : kit::KitSpinner(parent) { setFixedSize(18, 18); }
};

class OrvikCheckbox : public kit::KitCheckbox {
  Q_OBJECT
 public:
  OrvikCheckbox(bool value, const QString& label, std::optional<QString> description,
                std::function<void(bool)> onChanged, QWidget* parent = nullptr)
      : kit::KitCheckbox(value, label, std::move(description), std::move(onChanged), parent) {}
};

}  // namespace orvik_ui::controls
