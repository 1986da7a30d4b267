#pragma once
// The plain text field of the form kit.

#include "form/field_style.hpp"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::form_overlay {
class OrvikRefusal;
}  // namespace orvik_ui::form_overlay

namespace orvik_ui::form {

// The keyboard a field asks for; every number kind selects the whole text on focus.
enum class OrvikKeyboard { text, number, signedNumber, decimal, phone, email, multiline };

struct OrvikTextFieldOptions {
    QString key;
    QString text;  // the starting text
    std::optional<QString> placeholder;
    std::function<void(const QString&)> onChanged;
    std::optional<OrvikKeyboard> keyboardType;
    bool enabled = true;
    bool autofocus = false;  // take focus once the field is on screen
    std::function<void(const QString&)> onSubmitted;
    std::optional<QString> error;  // non-empty: shown under the box, the field refused
    QWidget* leading = nullptr;    // single-line fields only
    QWidget* trailing = nullptr;   // single-line fields only
    OrvikFieldSize size = OrvikFieldSize::small;
    int maxLines = 1;  // 2 or more: a multi-line field
    bool obscureText = false;
};

// A box in the field look holding the editor, an optional error line under it, all inside
// an OrvikRefusal, so an error appearing inside an overlay gives one shake.
class OrvikTextField : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikTextField(OrvikTextFieldOptions options, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setError(const std::optional<QString>& error);
    void setEnabledField(bool enabled);
    // The editing widget: a QLineEdit, or a QPlainTextEdit for multi-line fields.
    QWidget* editor() const;
    QLineEdit* lineEditor() const { return line_; }
    QPlainTextEdit* textEditor() const { return multi_; }
    OrvikKeyboard keyboard() const;
    bool multiline() const { return options_.maxLines >= 2; }
    form_overlay::OrvikRefusal* refusal() const { return refusal_; }
    kit::KitText* errorView() const { return error_; }
    QWidget* box() const { return box_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void selectOnFocus();
    OrvikTextFieldOptions options_;
    QWidget* box_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    kit::KitText* error_;
    form_overlay::OrvikRefusal* refusal_;
};

}  // namespace orvik_ui::form
