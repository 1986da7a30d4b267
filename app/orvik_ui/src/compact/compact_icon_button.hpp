#pragma once
// The round icon button of headers and rows.

#include <QWidget>

#include <functional>

namespace orvik_ui::motion {
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::compact {

// The round icon button of headers and rows.
class CompactIconButton : public QWidget {
    Q_OBJECT
  public:
    CompactIconButton(char32_t icon, const QString& label, std::function<void()> onTap, bool filled = false,
                      bool onSurface = false, double size = 40, QWidget* parent = nullptr);
    static int iconSize(double size);
    QColor fillColor() const;
    QColor iconColor() const;
    motion::OrvikPressable* pressable() const { return pressable_; }

  private:
    class Face;
    bool filled_, onSurface_;
    motion::OrvikPressable* pressable_;
};

}  // namespace orvik_ui::compact
