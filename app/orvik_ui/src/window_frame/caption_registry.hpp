#pragma once
// Which bars of the app act as the window caption, most recent last.

#include <QObject>

#include <vector>

namespace orvik_ui::window_frame {

class OrvikWindowCaptionArea;
class OrvikWindowControls;

class OrvikCaptionRegistry : public QObject {
    Q_OBJECT
  public:
    explicit OrvikCaptionRegistry(OrvikWindowControls* controls, QObject* parent = nullptr)
        : QObject(parent), controls_(controls) {}

    void add(OrvikWindowCaptionArea* area);
    void remove(OrvikWindowCaptionArea* area);  // notifies only when it was registered
    void heightChanged() { emit changed(); }
    // The height of the area registered last, or none (-1) when none is registered.
    double barHeight() const;
    int count() const { return static_cast<int>(areas_.size()); }

    OrvikWindowControls* controls() const { return controls_; }
    void setControls(OrvikWindowControls* controls) { controls_ = controls; }

  signals:
    void changed();

  private:
    OrvikWindowControls* controls_;
    std::vector<OrvikWindowCaptionArea*> areas_;
};

}  // namespace orvik_ui::window_frame
