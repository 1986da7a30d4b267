#pragma once
// A bar of the app that acts as the window's caption.

#include "window_frame/caption_registry.hpp"

#include <QPointer>
#include <QWidget>

namespace orvik_ui::window_frame {

// Registers with the enclosing window frame (none outside one) so the frame drops its own
// strip and lines its caption buttons up with this bar; shows its child unchanged.
class OrvikWindowCaptionArea : public QWidget {
    Q_OBJECT
  public:
    OrvikWindowCaptionArea(double height, QWidget* child, QWidget* parent = nullptr);
    ~OrvikWindowCaptionArea() override;

    double captionHeight() const { return height_; }
    void setCaptionHeight(double height);
    OrvikCaptionRegistry* registry() const { return registry_; }

  protected:
    bool event(QEvent* e) override;

  private:
    void attach();
    double height_;
    QPointer<OrvikCaptionRegistry> registry_;
};

}  // namespace orvik_ui::window_frame
