#include "backoffice/stacked_actions/stacked_actions.hpp"

#include "backoffice/side_caption.hpp"
#include "orvik_ui/compact/compact_chip.hpp"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

#include <cmath>

namespace orvik_ui::backoffice {

OrvikStackedActionButton::OrvikStackedActionButton(OrvikStackedActionButtonOptions options, QWidget* parent)
    : QWidget(parent) {
    if (!options.key.isEmpty()) setObjectName(options.key);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new compact::CompactChip(options.label, {.button = true,
                                                          .count = options.detail,
                                                          .height = 44,
                                                          .icon = options.icon,
                                                          .inset = false,
                                                          .onTap = options.onPressed,
                                                          .selected = false,
                                                          .strong = true,
                                                          .trailingIcon = options.trailingIcon}));
    if (!options.onPressed) {
        auto* dim = new QGraphicsOpacityEffect(this);
        dim->setOpacity(0.5);
        setGraphicsEffect(dim);
        setEnabled(false);
    }
}

OrvikStackedActions::OrvikStackedActions(OrvikStackedActionsOptions options, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!options.actions.empty()) {
        if (options.caption) column->addWidget(new OrvikSideCaption(*options.caption));
        for (size_t i = 0; i < options.actions.size(); ++i) {
            const OrvikStackedAction& a = options.actions[i];
            if (i > 0) column->addSpacing(8);
            column->addWidget(a.child
                                  ? a.child
                                  : new OrvikStackedActionButton(
                                        {.label = a.label, .icon = a.icon, .onPressed = a.onPressed, .key = a.key}));
        }
        if (options.pinned) column->addSpacing(12);
    }
    if (options.pinned) column->addWidget(options.pinned);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

double OrvikStackedActions::captionHeight(const QWidget*) {
    // The English upper-case caption is measured for every language.
    OrvikSideCaption probe(QStringLiteral("THIS DOCUMENT"));
    return probe.sizeHint().height();
}

double OrvikStackedActions::heightFor(int count, double captionH, bool caption, bool hasPrimary, double primaryHeight) {
    const double stack = count == 0 ? 0 : (caption ? captionH : 0) + 44.0 * count + 8.0 * (count - 1);
    const double primary = hasPrimary ? primaryHeight + (count != 0 ? 12 : 0) : 0;
    return stack + primary;
}

double OrvikStackedActions::heightFor(const QWidget* context, int count, bool caption, bool hasPrimary,
                                      double primaryHeight) {
    return heightFor(count, captionHeight(context), caption, hasPrimary, primaryHeight);
}

bool OrvikStackedActions::fitsPinned(const QWidget* context, int count, double maxHeight, bool hasPrimary,
                                     double primaryHeight) {
    if (std::isnan(maxHeight)) return false;
    return heightFor(context, count, true, hasPrimary, primaryHeight) <= maxHeight / 2;
}

}  // namespace orvik_ui::backoffice
