#pragma once
// The plain dialog: title, description, content and a bar of Cancel plus actions.

#include "orvik_ui/form_overlay/modal_types.hpp"
#include "orvik_ui/form_overlay/overlay_frame.hpp"

#include <optional>
#include <vector>

namespace orvik_ui::controls {
class OrvikButton;
}  // namespace orvik_ui::controls

namespace orvik_ui::form_overlay {

struct OrvikDialogOptions {
    QString title;
    std::optional<QString> description;
    QWidget* content = nullptr;
    std::vector<QWidget*> actions;
    std::optional<QString> cancelLabel;
    bool cancelEnabled = true;  // callers switch it off while their own action works
    OrvikDialogSize size = OrvikDialogSize::standard;
    bool scrollable = true;
};

// The outline Cancel of dialogs: a close request on the overlay's gate. "Cancel" and
// "Close" follow the language in effect; other labels show as given.
controls::OrvikButton* orvikOverlayCancelButton(QWidget* context, bool enabled, const QString& label);

class OrvikDialog : public OrvikOverlayFrame {
    Q_OBJECT
  public:
    OrvikDialog(OrvikDialogOptions options, QWidget* context);
};

}  // namespace orvik_ui::form_overlay
