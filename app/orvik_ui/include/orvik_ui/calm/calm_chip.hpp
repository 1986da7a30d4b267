#pragma once
// A rounded, tinted choice or action chip of the calm screens.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::motion {
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::calm {

struct OrvikCalmChipOptions {
    std::function<void()> onTap;  // none: disabled
    std::optional<char32_t> icon;
    bool selected = false;
    double height = 40;
};

// A rounded, tinted choice or action chip.
class OrvikCalmChip : public QWidget {
    Q_OBJECT
  public:
    OrvikCalmChip(const QString& label, OrvikCalmChipOptions options = {}, QWidget* parent = nullptr);
    QColor borderColor() const;  // transparent unless selected
    double drawnOpacity() const;
    motion::OrvikPressable* pressable() const { return press_; }
    QSize sizeHint() const override;

  private:
    class Face;
    QString label_;
    OrvikCalmChipOptions options_;
    motion::OrvikPressable* press_;
};

}  // namespace orvik_ui::calm
