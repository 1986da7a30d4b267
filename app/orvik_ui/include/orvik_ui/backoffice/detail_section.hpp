#pragma once
// A titled group of fields in a record view.

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace orvik_ui::backoffice {

// A titled group of fields in a record view, optionally ruled between its children.
class OrvikDetailSection : public QWidget {
    Q_OBJECT
  public:
    OrvikDetailSection(const QString& title, std::vector<QWidget*> children, bool dividers = false,
                       std::optional<QString> caption = {}, QWidget* parent = nullptr);
    int ruleCount() const { return rules_; }

  private:
    int rules_ = 0;
};

}  // namespace orvik_ui::backoffice
