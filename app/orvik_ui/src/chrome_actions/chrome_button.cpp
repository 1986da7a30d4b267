#include "chrome_actions/chrome_button.hpp"

#include "orvik_ui/compact/compact_chip.hpp"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>

namespace orvik_ui::chrome_actions {

OrvikChromeButton::OrvikChromeButton(OrvikChromeButtonOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    if (!options_.key.isEmpty()) setObjectName(options_.key);
    chip_ = new compact::CompactChip(options_.label, {.button = true,
                                                      .height = 44,
                                                      .icon = options_.icon,
                                                      .onTap = options_.onPressed,
                                                      .selected = options_.primary,
                                                      .strong = true});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chip_);
    if (!options_.onPressed) {
        auto* dim = new QGraphicsOpacityEffect(this);
        dim->setOpacity(0.5);
        setGraphicsEffect(dim);
        setEnabled(false);
    }
}

}  // namespace orvik_ui::chrome_actions
