#pragma once
// The window's own caption buttons of a frameless window.

#include <QWidget>

namespace orvik_ui::window_frame {

class OrvikWindowControls;

// The window menu and maximise-or-restore buttons, aligned to the end of their slot.
class OrvikWindowCaptionButtons : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikWindowCaptionButtons(OrvikWindowControls* controls, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::window_frame
