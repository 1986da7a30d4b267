#pragma once
// Views placed in runs that wrap onto further lines when the width is short.

#include "orvik_ui/layout/placed_box.hpp"

#include <QRect>
#include <QSize>

#include <vector>

namespace orvik_ui::layout {

enum class OrvikWrapAlign { start, center, end };

struct OrvikWrapOptions {
    double spacing = 0;                                     // between items of one run
    double runSpacing = 0;                                  // between runs
    OrvikWrapAlign alignment = OrvikWrapAlign::start;       // where a run sits in the width
    OrvikWrapAlign crossAlignment = OrvikWrapAlign::start;  // where an item sits in its run's height
};

struct OrvikWrapPlacement {
    std::vector<QRect> rects;
    int height = 0;
    int runs = 0;
};

// Items of the given sizes placed in runs: an item starts a new run when it does not fit
// after the previous one; an item wider than the width gets a run of its own, cut to it.
OrvikWrapPlacement orvikWrapPlace(const std::vector<QSize>& sizes, int width, const OrvikWrapOptions& options);

// Views placed one after another, running onto further lines when the width is short.
class OrvikWrap : public OrvikPlacedBox {
    Q_OBJECT
  public:
    explicit OrvikWrap(std::vector<QWidget*> items, OrvikWrapOptions options = {}, QWidget* parent = nullptr);
    const OrvikWrapOptions& options() const { return options_; }
    int runCount(int width) const;
    QSize sizeHint() const override;  // every item on one line

  protected:
    std::vector<QRect> place(int width, int* height) const override;

  private:
    // Sizes at a width: an item cut to the width takes the height it needs there.
    std::vector<QSize> sizesAt(int width) const;
    OrvikWrapOptions options_;
};

}  // namespace orvik_ui::layout
