#pragma once
// The back office's large field: caption over value in a filled rounded box.

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QAbstractButton;

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::form_overlay {
class OrvikRefusal;
}  // namespace orvik_ui::form_overlay

namespace orvik_ui::backoffice {

struct OrvikFilledFieldOptions {
    QString key;
    std::optional<QString> suffix;  // a short unit after the value ("%")
    bool outlined = false;          // surroundings' fill with a hairline (worked-out values)
    bool focusRing = false;         // a ring while the input has focus
    bool highlighted = false;       // strong accent border (a search hit)
    bool password = false;          // hidden text with a show and hide button, one line
    bool dense = false;
    std::function<void()> onClear;  // shows a clear button
    std::optional<QString> clearLabel;
    bool quiet = false;            // the value in regular weight, smaller (notes)
    QString label;                 // the caption; may be empty
    std::optional<QString> value;  // read-only mode's value
    std::optional<QString> hint;
    bool editable = false;  // a text input instead of the read-only value
    QString text;           // the input's starting text
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onSubmitted;
    std::function<void()> onTap;  // the whole box a button
    QWidget* leading = nullptr;
    std::optional<char32_t> trailingIcon;
    QWidget* trailing = nullptr;  // replaces every other end element
    int maxLines = 1;
    double minHeight = 54;
    bool enabled = true;
    bool autofocus = false;
    std::optional<QString> error;
    QString fieldKey;  // key of the inner value text or input
};

// Editable with a one-line input, or read-only showing its value (or hint) with an optional
// suffix. Refused while it shows a non-empty error, so inside an overlay it shakes once.
class OrvikFilledField : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikFilledField(OrvikFilledFieldOptions options, QWidget* parent = nullptr);

    void setError(const std::optional<QString>& error);
    void setValue(const std::optional<QString>& value);
    QString text() const;
    QLineEdit* editor() const { return editor_; }
    kit::KitText* valueText() const { return value_; }
    kit::KitText* suffixText() const { return suffix_; }
    kit::KitText* caption() const { return caption_; }
    kit::KitText* errorLine() const { return error_; }
    QAbstractButton* revealButton() const { return reveal_; }
    QAbstractButton* clearButton() const { return clear_; }
    QWidget* box() const { return box_; }
    bool revealed() const { return revealed_; }
    // Whether the ring shows: focusRing set, editable, and the input has focus.
    bool focused() const;
    QColor fillColor() const;
    std::optional<std::pair<double, QColor>> border() const;  // width and colour
    double boxOpacity() const { return options_.enabled ? 1.0 : 0.55; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setRevealed(bool revealed);
    OrvikFilledFieldOptions options_;
    QWidget* box_;
    QLineEdit* editor_ = nullptr;
    kit::KitText* value_ = nullptr;
    kit::KitText* suffix_ = nullptr;
    kit::KitText* caption_ = nullptr;
    kit::KitText* error_;
    QAbstractButton* reveal_ = nullptr;
    QAbstractButton* clear_ = nullptr;
    form_overlay::OrvikRefusal* refusal_;
    bool revealed_ = false;
};

}  // namespace orvik_ui::backoffice
