#pragma once
// One label and value line of a detail section.

#include "orvik_ui/charts/stat_delta.hpp"

#include <QString>
#include <QWidget>

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::backoffice {

struct OrvikDetailFieldOptions {
    QWidget* valueView = nullptr;  // replaces the value text
    charts::OrvikTone tone = charts::OrvikTone::plain;
    bool strong = false;
};

// One label and value line of a detail section; an empty value shows a dash.
class OrvikDetailField : public QWidget {
    Q_OBJECT
  public:
    OrvikDetailField(const QString& label, const QString& value, OrvikDetailFieldOptions options = {},
                     QWidget* parent = nullptr);
    // The value text view, or null when a value view stands in for it.
    kit::KitText* valueText() const { return value_; }

  private:
    kit::KitText* value_ = nullptr;
};

}  // namespace orvik_ui::backoffice
