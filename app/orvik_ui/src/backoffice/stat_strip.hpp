#pragma once
// A wrapping row of figure chips above a list.

#include "backoffice/tap_surface.hpp"
#include "orvik_ui/charts/stat_card.hpp"
#include "orvik_ui/charts/stat_delta.hpp"
#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/layout/flow_wrap.hpp"

#include <QWidget>

#include <optional>
#include <vector>

namespace orvik_ui::backoffice {

// The figure chip of one strip stat, coloured by its tone, pending and accented flags.
compact::CompactChipOptions orvikStatChipOptions(const charts::OrvikStat& stat,
                                                 const foundation::OrvikCompactTokens& tokens);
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

}  // namespace orvik_ui::backoffice
