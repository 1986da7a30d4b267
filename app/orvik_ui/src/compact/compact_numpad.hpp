#pragma once
// The compact number keypad.

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::compact {

struct CompactNumpadOptions {
    std::function<void(const QString&)> onDigit;
    std::function<void()> onBackspace;
    std::function<void()> onTripleZero;
    std::function<void()> onClear;
    double keyHeight = 56;
    double keyRadius = 16;
    double columnGap = 8;
    std::optional<double> rowGap;
    std::optional<double> digitSize;
    std::optional<double> tripleZeroSize;
    double backspaceIconSize = 20;
    std::optional<QColor> keyFill;
    bool filledActions = false;
    QMargins padding;
};

// The compact number keypad; it keeps no number, every key is reported to the screen.
class CompactNumpad : public QWidget {
    Q_OBJECT
  public:
    explicit CompactNumpad(CompactNumpadOptions options, QWidget* parent = nullptr);
    // The accessible names of the bottom row, left to right ("" for an empty cell).
    QStringList bottomRow() const;
    static constexpr char32_t kBackspaceIcon = 0xE0AE;

  private:
    QStringList bottom_;
};

}  // namespace orvik_ui::compact
