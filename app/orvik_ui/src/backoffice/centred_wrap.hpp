#pragma once
// Runs of views centred on each line.

#include "orvik_ui/layout/flow_wrap.hpp"

#include <QWidget>

#include <vector>

namespace orvik_ui::backoffice {

// Runs of views centred on each line, 8 apart and 8 between lines.
class OrvikCentredWrap : public layout::OrvikWrap {
    Q_OBJECT
  public:
    explicit OrvikCentredWrap(std::vector<QWidget*> items, double spacing = 8, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::backoffice
