#pragma once
// The frame of a frameless window: the app, a caption strip and the caption buttons.

#include <QPointer>
#include <QWidget>

namespace orvik_ui::window_frame {

class OrvikCaptionRegistry;
class OrvikWindowControls;

// Lays out the app under a 32-high caption strip, or, while a bar of the app registers as
// the caption, over the whole window with the 138-wide caption buttons over that bar.
class OrvikWindowFrame : public QWidget {
    Q_OBJECT
  public:
    OrvikWindowFrame(OrvikWindowControls* controls, QWidget* child, QWidget* parent = nullptr);

    static OrvikWindowControls* controlsOf(const QWidget* widget);
    static OrvikCaptionRegistry* registryOf(const QWidget* widget);

    void setControls(OrvikWindowControls* controls);
    OrvikCaptionRegistry* registry() const { return registry_; }
    QWidget* content() const { return child_; }
    QWidget* strip() const { return strip_; }
    QWidget* captionButtons() const { return buttons_; }

    static constexpr int kStripHeight = 32;
    static constexpr int kButtonsWidth = 138;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    void relayout();
    OrvikCaptionRegistry* registry_;
    QWidget* child_;
    QWidget* strip_;
    QWidget* buttons_;
};

}  // namespace orvik_ui::window_frame
