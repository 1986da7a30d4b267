#include "window_frame/caption_buttons.hpp"

#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "shell/round_icon_button.hpp"
#include "window_frame/window_controls.hpp"

#include <QHBoxLayout>

namespace orvik_ui::window_frame {

OrvikWindowCaptionButtons::OrvikWindowCaptionButtons(OrvikWindowControls* controls, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 12, 0);
    layout->setSpacing(6);
    layout->addStretch(1);
    const QColor ink = foundation::compact(this).inkSoft;
    const auto catalogue = foundation::l10n(this);
    auto button = [&](char32_t icon, const QString& label, const QString& key, std::function<void()> tap) {
        auto* b = new shell::OrvikRoundIconButton({.icon = icon,
                                                   .label = label,
                                                   .onTap = std::move(tap),
                                                   .iconColor = ink,
                                                   .size = 28,
                                                   .iconSize = 14,
                                                   .fillColor = QColor(Qt::transparent),
                                                   .key = key,
                                                   .tooltip = true});
        layout->addWidget(b, 0, Qt::AlignVCenter);
    };
    button(icons::ellipsis, catalogue.kitWindowMenu(), QStringLiteral("window.menu"), [controls] {
        if (controls) controls->showSystemMenu();
    });
    button(icons::square, catalogue.kitMaximiseOrRestore(), QStringLiteral("window.maximize"), [controls] {
        if (controls) controls->toggleMaximize();
    });
}

}  // namespace orvik_ui::window_frame
