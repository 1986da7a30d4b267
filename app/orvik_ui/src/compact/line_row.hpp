#pragma once
// The compact list row and the coloured amount at its right end.

#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::motion {
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::compact {

class OrvikLineText;

struct LineRowOptions {
    QWidget* leading = nullptr;
    QString title;
    std::optional<QString> subtitle;
    std::vector<QWidget*> tags;
    QWidget* trailing = nullptr;
    std::function<void()> onTap;
    std::function<void()> onLongPress;
    bool card = false;
    bool dense = false;
};

// The compact family's list row: picture, title over subtitle and tags, amount on the right.
class LineRow : public QWidget {
    Q_OBJECT
  public:
    explicit LineRow(LineRowOptions options, QWidget* parent = nullptr);
    QMargins padding() const;
    double leadingGap() const { return options_.dense ? 14 : 16; }
    double trailingGap() const { return options_.dense ? 14 : 10; }
    double titleSize() const { return options_.dense ? 13.5 : 14.5; }
    bool hasSecondLine() const { return options_.subtitle.has_value() || !options_.tags.empty(); }
    OrvikLineText* titleView() const { return title_; }
    OrvikLineText* subtitleView() const { return subtitle_; }
    motion::OrvikPressable* pressable() const { return pressable_; }

  private:
    class Body;
    LineRowOptions options_;
    OrvikLineText* title_ = nullptr;
    OrvikLineText* subtitle_ = nullptr;
    motion::OrvikPressable* pressable_ = nullptr;
};

enum class LineAmountTone { neutral, up, down };
QString toString(LineAmountTone tone);  // "LineAmountTone.up"

// The right-hand amount of a row, coloured by direction, with an optional note under it.
class LineAmount : public QWidget {
    Q_OBJECT
  public:
    LineAmount(const QString& amount, std::optional<QString> note = std::nullopt,
               LineAmountTone tone = LineAmountTone::neutral, QWidget* parent = nullptr);
    QColor amountColor() const;
    OrvikLineText* amountView() const { return amount_; }

  private:
    LineAmountTone tone_;
    OrvikLineText* amount_;
};

}  // namespace orvik_ui::compact
