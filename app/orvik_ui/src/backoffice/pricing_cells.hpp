#pragma once

#include "backoffice/tap_surface.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::backoffice {

// The edge of a cell: a line of a width in a colour, drawn inside the box.
struct OrvikCellBorder {
  double width = 0;
  QColor color;
  bool operator==(const OrvikCellBorder&) const = default;
};

// ---- Unit option ---------------------------------------------------------------------

struct OrvikUnitOptionOptions {
  QString label;
  QString detail;
  QString price;
  std::optional<QString> perUnit;
  bool selected = false;
  std::function<void()> onTap;
  bool large = false;  // the picker is a touch sheet
};

// One selectable row of a unit picker: a radio circle, the unit and its price.
class OrvikUnitOption : public OrvikTapSurface {
  Q_OBJECT
 public:
  explicit OrvikUnitOption(OrvikUnitOptionOptions options, QWidget* parent = nullptr);
  std::optional<QColor> fillColor() const;  // none: no fill at all
  std::optional<OrvikCellBorder> border() const;
  double cornerRadius() const { return options_.large ? 18 : 14; }
  const OrvikUnitOptionOptions& options() const { return options_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  OrvikUnitOptionOptions options_;
};

// ---- Price ladder --------------------------------------------------------------------

struct OrvikPriceRung {
  QString price;
  QString range;
  bool reached = false;
};

// A row of price-break rungs of equal width; the reached rung is filled.
class OrvikPriceLadder : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikPriceLadder(std::vector<OrvikPriceRung> rungs, QWidget* parent = nullptr);
  // The rung views, in order ("ladder.rung").
  const std::vector<QWidget*>& rungViews() const { return rungs_; }
  static QColor rungFill(const OrvikPriceRung& rung, const QWidget* context);

 private:
  std::vector<QWidget*> rungs_;
};

// ---- Price cell ----------------------------------------------------------------------

enum class OrvikPriceCellTone { plain, quantityBreak, byHand, readOnly };
QString toString(OrvikPriceCellTone tone);  // "OrvikPriceCellTone.byHand"

struct OrvikPriceCellOptions {
  QString caption;
  std::optional<QString> listPrice;
  QString price;
  OrvikPriceCellTone tone = OrvikPriceCellTone::plain;
  bool focused = false;
  bool highlighted = false;
  std::function<void()> onTap;
  QWidget* editor = nullptr;  // shown in place of the price
  double height = 46;
};

// The price cell of a pricing grid: where the price comes from, above the price.
class OrvikPriceCell : public OrvikTapSurface {
  Q_OBJECT
 public:
  explicit OrvikPriceCell(OrvikPriceCellOptions options, QWidget* parent = nullptr);
  std::optional<QColor> fillColor() const;
  std::optional<OrvikCellBorder> border() const;
  QColor captionColor() const;
  // The caption line as shown: the caption in capitals, then the list price when given.
  QString captionText() const;
  const OrvikPriceCellOptions& options() const { return options_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  OrvikPriceCellOptions options_;
};

// ---- Break chip ----------------------------------------------------------------------

struct OrvikBreakChipOptions {
  bool add = false;
  QString from;
  QString price;
  std::function<void()> onRemove;
  std::function<void()> onTap;
  bool highlighted = false;
};

// One quantity break as a pill ("12+  TSh 900"), or the round button that adds one.
class OrvikBreakChip : public OrvikTapSurface {
  Q_OBJECT
 public:
  explicit OrvikBreakChip(OrvikBreakChipOptions options, QWidget* parent = nullptr);
  std::optional<QColor> fillColor() const;
  std::optional<OrvikCellBorder> border() const;
  double paddingLeft() const { return options_.add ? 0 : 10; }
  double paddingRight() const;
  // The cross that removes the break; null without `onRemove` or on the add button.
  QWidget* removeButton() const { return remove_; }
  QString text() const;  // from, two spaces, price
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  OrvikBreakChipOptions options_;
  QWidget* remove_ = nullptr;
};

// ---- Unit cell -----------------------------------------------------------------------

struct OrvikUnitCellOptions {
  QString label;
  std::optional<QString> detail;
  bool readOnly = false;
  bool focused = false;
  bool highlighted = false;
  std::function<void()> onTap;
};

// The unit cell of a line grid, beside the price cell; opens the unit menu.
class OrvikUnitCell : public OrvikTapSurface {
  Q_OBJECT
 public:
  explicit OrvikUnitCell(OrvikUnitCellOptions options, QWidget* parent = nullptr);
  std::optional<QColor> fillColor() const;
  std::optional<OrvikCellBorder> border() const;
  bool showsChevron() const { return !options_.readOnly; }
  QColor labelColor() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  OrvikUnitCellOptions options_;
};

}  // namespace orvik_ui::backoffice
