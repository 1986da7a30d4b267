#pragma once
// A tappable card with a picture, two lines and a tag.

#include "orvik_ui/pictures/illustration.hpp"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>

namespace orvik_ui::motion {
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::compact {

struct StatusCardOptions {
    QMargins padding;  // outer padding; zero in use
    QString title;
    QString subtitle;
    pictures::OrvikIllustration illustration = pictures::OrvikIllustration::offlineSync;
    QWidget* tag = nullptr;  // as a rule a StateTag
    std::function<void()> onTap;
};

// A tappable card with a picture, two lines and a tag at the end (the phone till's sync status).
class StatusCard : public QWidget {
    Q_OBJECT
  public:
    explicit StatusCard(StatusCardOptions options, QWidget* parent = nullptr);
    motion::OrvikPressable* pressable() const { return press_; }
    const StatusCardOptions& options() const { return options_; }

  private:
    StatusCardOptions options_;
    motion::OrvikPressable* press_;
};

}  // namespace orvik_ui::compact
