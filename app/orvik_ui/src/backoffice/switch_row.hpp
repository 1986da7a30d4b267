#pragma once
// A label and description with a toggle beside it.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::controls {
class OrvikToggle;
}  // namespace orvik_ui::controls

namespace orvik_ui::backoffice {

// A label and description with a toggle beside it.
class OrvikSwitchRow : public QWidget {
    Q_OBJECT
  public:
    OrvikSwitchRow(bool value, const QString& label, std::optional<QString> description = std::nullopt,
                   std::function<void(bool)> onChanged = {}, const QString& toggleKey = {}, QWidget* parent = nullptr);
    controls::OrvikToggle* toggle() const { return toggle_; }

  private:
    controls::OrvikToggle* toggle_;
};

}  // namespace orvik_ui::backoffice
