#pragma once
// The quick look's history section and order lines section as views.

#include "features/shared/history_glance/history_glance.hpp"
#include "features/shared/history_glance/order_lines_glance.hpp"

class QWidget;

namespace orvik_app::shared {

// A detail section ruled between its rows: the bar chart card ("quickLook.history"), the total,
// the last order and what is owed (bad and emphasised when above 0).
QWidget* historySectionView(const HistorySection& section, QWidget* parent = nullptr);

// Up to five rows, unruled: monogram tile, description with quantity and price, line total.
QWidget* salesLinesSectionView(const SalesLinesSection& section, QWidget* parent = nullptr);

}  // namespace orvik_app::shared
