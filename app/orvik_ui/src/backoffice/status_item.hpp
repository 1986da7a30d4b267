#pragma once

#include "backoffice/app_module.hpp"
#include "orvik_ui/layout/placed_box.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::backoffice {

// The label a status item shows in `width`: the whole label when it fits, else the most
// leading words (trailing blanks and punctuation dropped) followed by "…" that fit, else
// the whole label for the text to cut.
QString orvikStatusLabelFit(const QString& label, double width, const std::function<double(const QString&)>& measure);

struct OrvikStatusItemOptions {
  QString label;
  std::optional<QColor> dotColor;
  std::optional<char32_t> icon;
  double iconSize = 14;
  std::function<void()> onTap;
  std::optional<QString> disabledReason;
  std::optional<QString> tooltip;
};

// One entry of the desktop status bar: a dot or icon and a short label.
class OrvikStatusItem : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikStatusItem(OrvikStatusItemOptions options, QWidget* parent = nullptr);
  bool isMuted() const;
  bool isBare() const;  // neither tap nor reason: no tap target, no button role
  QString shownLabel() const;
  QString tooltipText() const;  // empty: none
  QColor labelColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  double leadWidth() const;
  OrvikStatusItemOptions options_;
};

// One destination of the phone bottom navigation (drawn by the navigation itself).
struct OrvikBottomNavItem {
  QString id;
  QString label;
  char32_t icon = 0;
  OrvikModuleSignal signal = OrvikModuleSignal::none;
  bool prominent = false;
  QString key() const { return QStringLiteral("nav.") + id; }
  // An item for an app module: its id, label, icon and signal; never prominent.
  static OrvikBottomNavItem module(const OrvikModule& m) { return {m.id, m.label, m.icon, m.signal, false}; }
};

enum class OrvikStateDot { none, good, bad, todo, check };
QString toString(OrvikStateDot state);  // "OrvikStateDot.todo"

// A small state dot.
class OrvikDot : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikDot(OrvikStateDot state, double size = 8, QWidget* parent = nullptr);
  OrvikStateDot state() const { return state_; }
  // The disc's fill, transparent for the `todo` ring; the ring colour when it is one.
  QColor fillColor() const;
  std::optional<QColor> ringColor() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  OrvikStateDot state_;
  double size_;
};

// The buttons at the foot of an overlay form: a row at the end, or stacked when too wide.
class OrvikOverlayFooter : public layout::OrvikPlacedBox {
  Q_OBJECT
 public:
  explicit OrvikOverlayFooter(std::vector<QWidget*> children, QWidget* parent = nullptr);
  // Whether the buttons stand one under the other at the current width.
  bool isStacked() const { return rowWidth() > width(); }
  QSize sizeHint() const override;

 protected:
  std::vector<QRect> place(int width, int* height) const override;

 private:
  int rowWidth() const;  // the buttons side by side, 8 apart
};

}  // namespace orvik_ui::backoffice
