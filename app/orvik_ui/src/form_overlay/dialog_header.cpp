#include "form_overlay/dialog_header.hpp"

#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace orvik_ui::form_overlay {

namespace {
QString dialogHeaderCloseText(const QWidget* w) { return orvik_ui::foundation::l10n(w).kitClose(); }
}  // namespace

using foundation::compact;
using foundation::orvikType;
using kit::KitText;

OrvikDialogHeader::OrvikDialogHeader(OrvikDialogHeaderOptions options, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("orvik.dialog.header"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const Qt::Alignment align = options.leading ? Qt::AlignVCenter : Qt::AlignTop;
    if (options.leading) row->addWidget(options.leading, 0, align);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    const bool large = options.large;
    title_ = kit::namedKitText(
        options.title,
        [large](const QWidget* w) {
            auto style = orvikType(w).px(large ? 18 : 16).withWeight(600).withColor(compact(w).ink);
            return large ? style.withLetterSpacing(-0.3) : style;
        },
        this, "orvik.dialog.title");
    title_->setWrap(true);
    title_->setMaxLines(2);
    texts->addWidget(title_);
    if (options.description || options.titleTag) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        if (options.description) {
            auto* description = kit::namedKitText(
                *options.description,
                [](const QWidget* w) { return orvikType(w).px(13).withColor(compact(w).inkSoft); }, this,
                "orvik.dialog.description");
            description->setWrap(true);
            description->setMaxLines(3);
            line->addWidget(description, 1);
            if (options.titleTag)
                line->addWidget(new KitText(
                    QStringLiteral(" · "),
                    [](const QWidget* w) { return orvikType(w).px(13).withColor(compact(w).inkSoft); }, this));
        }
        if (options.titleTag) line->addWidget(options.titleTag);
        if (!options.description) line->addStretch(1);
        texts->addLayout(line);
    }
    row->addLayout(texts, 1);
    if (options.closable) {
        auto* button = new controls::OrvikIconButton(icons::x, dialogHeaderCloseText(this), {});
        QPointer<OrvikDialogHeader> self(this);
        button->setOnPressed([self] {
            if (auto* gate = OrvikModalGate::of(self)) gate->requestClose();
        });
        close_ = button;
    } else {
        close_ = new QWidget;
    }
    close_->setObjectName(options.closable ? QStringLiteral("orvik.dialog.close")
                                           : QStringLiteral("orvik.dialog.noClose"));
    row->addWidget(close_, 0, Qt::AlignTop);
    setButtonSize(44);
}

void OrvikDialogHeader::setButtonSize(int size) {
    close_->setFixedSize(size, size);
    if (auto* button = qobject_cast<kit::KitButton*>(close_)) {
        button->setButtonHeight(size);
        button->setAccessibleName(dialogHeaderCloseText(button));
    }
}

}  // namespace orvik_ui::form_overlay
