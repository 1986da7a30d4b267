#include "form_overlay/orvik_dialog.hpp"

#include "backoffice/overlay_footer.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QPointer>

namespace orvik_ui::form_overlay {

using foundation::orvikText;

controls::OrvikButton* orvikOverlayCancelButton(QWidget* context, bool enabled, const QString& label) {
    QString shown = label;
    if (label == QLatin1String("Cancel")) shown = orvik_ui::foundation::l10n(context).kitCancel();
    if (label == QLatin1String("Close")) shown = orvik_ui::foundation::l10n(context).kitClose();
    QPointer<QWidget> where(context);
    std::function<void()> press;
    if (enabled)
        press = [where] {
            if (auto* gate = OrvikModalGate::of(where)) gate->requestClose();
        };
    auto* button = new controls::OrvikButton(shown, press, {.variant = kit::KitButtonVariant::outline});
    button->setObjectName(QStringLiteral("orvik.dialog.cancel"));
    return button;
}

namespace {

OrvikOverlayFrameOptions dialogFrameOptions(const OrvikDialogOptions& options, QWidget* context) {
    QWidget* footer = nullptr;
    if (options.cancelLabel || !options.actions.empty()) {
        std::vector<QWidget*> buttons;
        if (options.cancelLabel)
            buttons.push_back(orvikOverlayCancelButton(context, options.cancelEnabled, *options.cancelLabel));
        buttons.insert(buttons.end(), options.actions.begin(), options.actions.end());
        footer = new backoffice::OrvikOverlayFooter(buttons);
    }
    return {.kind = OrvikFrameKind::dialog,
            .title = options.title,
            .description = options.description,
            .body = options.content ? options.content : new QWidget,
            .footer = footer,
            .width = widthOf(options.size),
            .scrollable = options.scrollable,
            .padded = true,
            .closable = OrvikModalGate::dismissOf(context) != OrvikModalDismiss::never};
}

}  // namespace

OrvikDialog::OrvikDialog(OrvikDialogOptions options, QWidget* context)
    : OrvikOverlayFrame(dialogFrameOptions(options, context), context) {
    setObjectName(QStringLiteral("orvik.dialog"));
}

}  // namespace orvik_ui::form_overlay
