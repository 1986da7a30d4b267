#pragma once
// A person tile of the calm screens.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::motion {
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::calm {

struct OrvikCalmPersonCardOptions {
    QString name;
    QString initials;
    QString subtitle;
    std::optional<QString> note;
    std::optional<QString> tag;
    bool selected = false;
    std::optional<QColor> avatarColor;
    std::optional<QColor> avatarInk;
    std::optional<double> avatarSize;
    std::function<void()> onTap;
};

// A person tile: initials avatar, name, role, status pill and note.
class OrvikCalmPersonCard : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikCalmPersonCard(OrvikCalmPersonCardOptions options, QWidget* parent = nullptr);
    double avatarDiameter() const;
    QColor avatarFill() const;
    QColor initialsColor() const;
    QColor borderColor() const;
    motion::OrvikPressable* pressable() const { return press_; }
    const OrvikCalmPersonCardOptions& options() const { return options_; }

  private:
    class Face;
    OrvikCalmPersonCardOptions options_;
    motion::OrvikPressable* press_;
};

}  // namespace orvik_ui::calm
