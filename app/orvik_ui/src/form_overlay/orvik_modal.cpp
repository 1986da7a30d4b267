#include "orvik_ui/form_overlay/orvik_modal.hpp"

#include "form_overlay/modal_controller.hpp"
#include "form_overlay/modal_error.hpp"
#include "form_overlay/modal_footer.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QPointer>
#include <QTimer>

#include <limits>

namespace orvik_ui::form_overlay {

using compact::OrvikModalAction;
using foundation::orvikText;

namespace {

OrvikModalSize modalSizeFor(const OrvikModalOptions& options, QWidget* context) {
    if (options.size) return *options.size;
    if (auto* gate = OrvikModalGate::of(context); gate && gate->size()) return *gate->size();
    return OrvikModalSize::medium;
}

QWidget* modalStandardFooter(const OrvikModalOptions& options, QWidget* context, OrvikModalSize size) {
    std::optional<OrvikModalAction> secondary;
    if (!options.secondary) {
        QPointer<QWidget> where(context);
        OrvikModalAction cancel;
        cancel.label = options.cancelLabel ? *options.cancelLabel
                       : options.primary   ? orvik_ui::foundation::l10n(context).kitCancel()
                                           : orvik_ui::foundation::l10n(context).kitClose();
        cancel.onPressed = [where] {
            if (auto* gate = OrvikModalGate::of(where)) gate->requestClose();
        };
        cancel.key = QStringLiteral("orvik.dialog.cancel");
        secondary = cancel;
    } else if (!options.secondary->isNoneMarker()) {
        secondary = options.secondary;
    }
    if (!options.primary && !secondary && !options.quiet) {
        if (!options.note) return nullptr;
        auto* note = new kit::KitText(*options.note, [](const QWidget* w) {
            return foundation::orvikType(w).px(12.5).withColor(foundation::compact(w).inkFaint);
        });
        note->setObjectName(QStringLiteral("orvik.modal.note"));
        note->setWrap(true);
        note->setMaxLines(2);
        return note;
    }
    return new OrvikModalFooter({.primary = options.primary,
                                 .secondary = secondary,
                                 .quiet = options.quiet,
                                 .note = options.note,
                                 .small = size == OrvikModalSize::small});
}

}  // namespace

OrvikOverlayFrameOptions OrvikModal::frameOptions(const OrvikModalOptions& options, QWidget* context,
                                                  OrvikModalSize size) {
    const auto dismiss = OrvikModalGate::dismissOf(context).value_or(OrvikModalDismiss::guardUnsaved);
    return {.kind = isSide(size) ? OrvikFrameKind::side : OrvikFrameKind::dialog,
            .title = options.title,
            .description = options.description,
            .leading = options.leading,
            .body = options.child,
            .footer = modalStandardFooter(options, context, size),
            .error = options.error,
            .width = widthOf(size),
            .scrollable = options.scrollable,
            .padded = options.padded,
            .closable = dismiss != OrvikModalDismiss::never,
            .footerSpacing = true};
}

OrvikModal::OrvikModal(OrvikModalOptions options, QWidget* context)
    : OrvikOverlayFrame(frameOptions(options, context, modalSizeFor(options, context)), context),
      size_(modalSizeFor(options, context)) {
    setObjectName(QStringLiteral("orvik.modal"));
}

void OrvikModal::closeSaved(QWidget* context, std::optional<QVariant> result) {
    QPointer<OrvikModalGate> gate(OrvikModalGate::of(context));
    if (!gate) return;
    if (motion::OrvikMotion::reduced(context)) {
        gate->pop(std::move(result));
        return;
    }
    gate->controller()->setSaved();
    QTimer::singleShot(200, gate, [gate, result] {
        if (gate) gate->pop(result);
    });
}

}  // namespace orvik_ui::form_overlay
