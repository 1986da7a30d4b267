#pragma once
// The header row of an overlay: leading view, title, description and the close button.

#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::form_overlay {

struct OrvikDialogHeaderOptions {
    QString title;
    std::optional<QString> description;
    bool closable = true;
    QWidget* leading = nullptr;
    QWidget* titleTag = nullptr;  // a small view after the description
    bool large = true;            // the dialog's larger title
};

// The close button makes a close request on the overlay's gate. A header that may not
// close keeps an empty square in the button's place, so the title keeps its width.
class OrvikDialogHeader : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikDialogHeader(OrvikDialogHeaderOptions options, QWidget* parent = nullptr);
    // The close button (or its empty place) is 44 square, 40 on the bottom sheet.
    void setButtonSize(int size);
    QWidget* closeButton() const { return close_; }
    kit::KitText* titleText() const { return title_; }

  private:
    QWidget* close_;
    kit::KitText* title_;
};

}  // namespace orvik_ui::form_overlay
