#pragma once

#include "backoffice/tap_surface.hpp"
#include "orvik_ui/charts/stat_card.hpp"
#include "orvik_ui/charts/stat_delta.hpp"
#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/layout/flow_wrap.hpp"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::backoffice {

class OrvikCardGrid;
class OrvikProgressBar;

// The figure chip of one strip stat, coloured by its tone, pending and accented flags.
compact::CompactChipOptions orvikStatChipOptions(const charts::OrvikStat& stat, const foundation::OrvikCompactTokens& tokens);
// The leading dot of a strip stat: none for a plain settled stat.
std::optional<QColor> orvikStatDotColor(const charts::OrvikStat& stat, const foundation::OrvikCompactTokens& tokens);

// A wrapping row of figure chips above a list, 8 apart both ways.
class OrvikStatStrip : public layout::OrvikWrap {
  Q_OBJECT
 public:
  explicit OrvikStatStrip(const std::vector<charts::OrvikStat>& stats, QWidget* parent = nullptr);
  const std::vector<compact::CompactChip*>& chips() const { return chips_; }

 private:
  std::vector<compact::CompactChip*> chips_;
};

// Columns of a stat row for n stats at an available width; `columns` counts only on a wide screen.
int orvikStatRowColumns(int n, double width, bool compactScreen, std::optional<int> columns);

// A responsive grid of stat cards; the column count follows the row's own width.
class OrvikStatRow : public QWidget {
  Q_OBJECT
 public:
  OrvikStatRow(std::vector<charts::OrvikStatSpec> stats, std::optional<double> cardHeight = std::nullopt,
               std::optional<int> columns = std::nullopt, QWidget* parent = nullptr);
  OrvikCardGrid* grid() const { return grid_; }
  std::vector<charts::OrvikStatCard*> cards() const;
  bool largeCards() const { return large_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void rebuild(int width);
  std::vector<charts::OrvikStatSpec> stats_;
  std::optional<double> cardHeight_;
  std::optional<int> columns_;
  OrvikCardGrid* grid_ = nullptr;
  bool large_ = false;
  bool compactBuilt_ = false;
};

// A thin progress bar with a caption line under it; `over` turns it bad.
class OrvikStatProgress : public QWidget {
  Q_OBJECT
 public:
  OrvikStatProgress(double fraction, const QString& label, const QString& detail, bool over = false,
                    QWidget* parent = nullptr);
  OrvikProgressBar* bar() const { return bar_; }
  kit::KitText* detailText() const { return detail_; }

 private:
  OrvikProgressBar* bar_;
  kit::KitText* detail_;
};

// One pill of the range toggle.
class OrvikRangeSegment : public OrvikTapSurface {
  Q_OBJECT
 public:
  OrvikRangeSegment(const QString& label, bool selected, std::function<void()> onTap, bool dense, bool expand,
                    QWidget* parent = nullptr);
  bool isSelected() const { return selected_; }
  // The fill as drawn now: hover fades the sunken fill in and out over 120 ms.
  QColor fillColor() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void hoverChanged(bool hovered) override;

 private:
  QString label_;
  bool selected_;
  bool dense_, expand_;
  double hoverShown_ = 0;
  QVariantAnimation* anim_ = nullptr;
};

struct OrvikRangeToggleOptions {
  double height = 0;  // a larger height centres the track in a box that high
  bool expand = false;
  bool dense = false;
};

// A pill-shaped toggle between a few ranges, one selected.
class OrvikRangeToggle : public QWidget {
  Q_OBJECT
 public:
  OrvikRangeToggle(const QStringList& options, const QString& selected, std::function<void(const QString&)> onChanged,
                   OrvikRangeToggleOptions toggle = {}, QWidget* parent = nullptr);
  QWidget* track() const { return track_; }
  const std::vector<OrvikRangeSegment*>& segments() const { return segments_; }

 private:
  QWidget* track_;
  std::vector<OrvikRangeSegment*> segments_;
};

}  // namespace orvik_ui::backoffice
