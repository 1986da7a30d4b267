#pragma once
// The plain empty state: title, description and button.

#include <QString>
#include <QWidget>

#include <optional>

namespace orvik_ui::controls {
class OrvikButton;
}  // namespace orvik_ui::controls

namespace orvik_ui::backoffice {

// The plain empty state: a title, an optional description and an optional button.
class OrvikEmptyState : public QWidget {
    Q_OBJECT
  public:
    OrvikEmptyState(const QString& title, std::optional<QString> description = std::nullopt,
                    controls::OrvikButton* action = nullptr, const QString& key = {}, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::backoffice
