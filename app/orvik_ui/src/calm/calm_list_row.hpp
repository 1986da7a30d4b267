#pragma once
// A full-width tappable row of the calm screens.

#include <QString>
#include <QWidget>

#include <functional>

namespace orvik_ui::motion {
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::calm {

// A full-width tappable row with a chevron and a hairline.
class OrvikCalmListRow : public QWidget {
    Q_OBJECT
  public:
    OrvikCalmListRow(const QString& label, std::function<void()> onTap = {}, QWidget* parent = nullptr);
    motion::OrvikPressable* pressable() const { return press_; }
    double drawnOpacity() const;

  private:
    QString label_;
    bool active_;
    motion::OrvikPressable* press_;
};

}  // namespace orvik_ui::calm
