#include "orvik_ui/form_overlay/confirm_dialog.hpp"

#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "form_overlay/orvik_dialog.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QPointer>

namespace orvik_ui::form_overlay {

OrvikModalRoute* showOrvikConfirmDialog(QWidget* context, const QString& title, const QString& message,
                                        const QString& confirmLabel, OrvikConfirmOptions options,
                                        std::function<void(bool)> done) {
    auto builder = [=](QWidget* gate) -> QWidget* {
        auto* text = new kit::KitText(message, [](const QWidget* w) {
            return foundation::orvikType(w).px(14).withHeight(1.4).withColor(foundation::compact(w).inkSoft);
        });
        text->setObjectName(QStringLiteral("orvik.dialog.message"));
        text->setWrap(true);
        text->setMaxLines(0);
        QPointer<QWidget> where(gate);
        auto* confirm = new controls::OrvikButton(
            confirmLabel,
            [where] {
                if (auto* g = OrvikModalGate::of(where)) g->pop(true);
            },
            {.variant = options.destructive ? kit::KitButtonVariant::destructive : kit::KitButtonVariant::primary});
        if (!options.confirmKey.isEmpty()) confirm->setObjectName(options.confirmKey);
        return new OrvikDialog({.title = title,
                                .content = text,
                                .actions = {confirm},
                                .cancelLabel = options.cancelLabel,
                                .size = OrvikDialogSize::sm},
                               gate);
    };
    return showOrvikDialog(context, builder, true, [done](std::optional<QVariant> result) {
        if (done) done(result && result->toBool());
    });
}

}  // namespace orvik_ui::form_overlay
