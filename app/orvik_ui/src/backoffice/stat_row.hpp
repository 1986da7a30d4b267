#pragma once
// A responsive grid of stat cards.

#include "backoffice/tap_surface.hpp"
#include "orvik_ui/charts/stat_card.hpp"
#include "orvik_ui/charts/stat_delta.hpp"

#include <QWidget>

#include <optional>
#include <vector>

namespace orvik_ui::backoffice {

class OrvikCardGrid;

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

}  // namespace orvik_ui::backoffice
