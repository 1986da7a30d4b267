#pragma once
// A labelled field with its description and error.

#include <QWidget>

#include <optional>

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::form_overlay {
class OrvikRefusal;
}  // namespace orvik_ui::form_overlay

namespace orvik_ui::form {

struct OrvikFormRowOptions {
    QString label;
    QWidget* child = nullptr;
    std::optional<QString> error;
    std::optional<QString> description;
    bool required = false;  // " *" after the label
};

// Label, field, description, error, one under the other; refused while it shows an error.
class OrvikFormRow : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikFormRow(OrvikFormRowOptions options, QWidget* parent = nullptr);
    void setError(const std::optional<QString>& error);
    kit::KitText* labelView() const { return label_; }
    kit::KitText* descriptionView() const { return description_; }
    kit::KitText* errorView() const { return error_; }
    form_overlay::OrvikRefusal* refusal() const { return refusal_; }

  private:
    kit::KitText* label_;
    kit::KitText* description_ = nullptr;
    kit::KitText* error_;
    form_overlay::OrvikRefusal* refusal_;
};

}  // namespace orvik_ui::form
