#pragma once
// A view that looks like a field and shows a chosen value or a placeholder.

#include "form/field_style.hpp"

#include <QWidget>

namespace orvik_ui::form {

struct OrvikFieldTriggerOptions {
    QString text;
    bool hasValue = false;  // the text is a chosen value, not a placeholder
    bool enabled = true;
    bool open = false;  // the picker behind it is open: a border shows
    QString semanticLabel;
};

// Handles no taps itself; its owner puts the tap or the popover around it.
class OrvikFieldTrigger : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikFieldTrigger(OrvikFieldTriggerOptions options, QWidget* parent = nullptr);
    void setOptions(const OrvikFieldTriggerOptions& options);
    const OrvikFieldTriggerOptions& options() const { return options_; }
    // The text colour as drawn: foreground for a value, muted for a placeholder, dimmed when disabled.
    QColor textColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    OrvikFieldTriggerOptions options_;
};

}  // namespace orvik_ui::form
