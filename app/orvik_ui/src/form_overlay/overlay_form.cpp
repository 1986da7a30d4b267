#include "form_overlay/overlay_form.hpp"

#include "form_overlay/modal_error.hpp"
#include "form_overlay/modal_footer.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/overlay_frame.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvik_ui::form_overlay {

using compact::OrvikModalAction;
using foundation::orvikText;

OrvikOverlayForm::OrvikOverlayForm(OrvikOverlayFormOptions options, QWidget* parent)
    : OrvikUnsavedChanges(options.dirty, new QWidget, OrvikGuardText{.destructive = true, .title = options.guardTitle},
                          parent),
      error_(options.error) {
    setObjectName(QStringLiteral("orvik.overlayForm"));
    QWidget* box = child();
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(12);
    column_ = new QWidget;
    auto* fields = new QVBoxLayout(column_);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(14);
    for (QWidget* w : options.children) fields->addWidget(w);
    fields->addStretch(1);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("orvik.overlayForm.fields"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setWidget(column_);
    column_->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    outer->addWidget(scroll_, 1);
    if (error_) outer->addWidget(error_);
    QPointer<QWidget> where(this);
    OrvikModalAction submit{
        .label = options.submitLabel, .onPressed = options.onSubmit, .busy = options.busy, .key = options.submitKey};
    OrvikModalAction cancel{.label = orvik_ui::foundation::l10n(this).kitCancel(),
                            .onPressed =
                                [where] {
                                    if (auto* gate = OrvikModalGate::of(where)) gate->requestClose();
                                },
                            .key = QStringLiteral("orvik.dialog.cancel")};
    footer_ = new OrvikModalFooter({.primary = submit, .secondary = cancel, .quiet = options.quiet});
    outer->addWidget(footer_);
}

QSize OrvikOverlayForm::sizeHint() const {
    // The natural height: the fields as they stand, not the scroll view's guess.
    const int w = width() > 0 ? width() : 400;
    int h = OrvikOverlayFrame::naturalHeight(column_, w) + 12 + footer_->heightForWidth(w);
    if (error_) h += 12 + error_->heightForWidth(w);
    return QSize(w, h);
}

}  // namespace orvik_ui::form_overlay
