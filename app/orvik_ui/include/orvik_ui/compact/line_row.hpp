#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::controls {
class OrvikFitFigure;
}  // namespace orvik_ui::controls

namespace orvik_ui::motion {
class OrvikPressable;
class OrvikTransformEffect;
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

// Shows its child at its natural size, scaled down as a whole when the width is short.
class OrvikScaleDown : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikScaleDown(QWidget* child, QWidget* parent = nullptr);
  double scale() const { return scale_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  QWidget* child_;
  motion::OrvikTransformEffect* effect_;
  double scale_ = 1;
};

struct MoneyHeadlineOptions {
  QString caption;
  QString amount;
  QWidget* trailing = nullptr;
  double figureSize = 30;
  QMargins padding;
};

// The large money figure at the top of a phone screen or summary panel.
class MoneyHeadline : public QWidget {
  Q_OBJECT
 public:
  explicit MoneyHeadline(MoneyHeadlineOptions options, QWidget* parent = nullptr);
  OrvikLineText* captionView() const { return caption_; }
  controls::OrvikFitFigure* fitFigure() const { return fit_; }
  OrvikScaleDown* scaledRow() const { return scaled_; }

 private:
  OrvikLineText* caption_ = nullptr;
  controls::OrvikFitFigure* fit_ = nullptr;
  OrvikScaleDown* scaled_ = nullptr;
};

}  // namespace orvik_ui::compact
