#include "form/form_row.hpp"

#include "form_overlay/refusal.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvik_ui::form {

using foundation::orvik;
using foundation::orvikType;

OrvikFormRow::OrvikFormRow(OrvikFormRowOptions options, QWidget* parent) : QWidget(parent) {
    auto* column = new QWidget;
    auto* l = new QVBoxLayout(column);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto* labelLine = new QHBoxLayout;
    labelLine->setSpacing(0);
    label_ = new kit::KitText(options.label, [](const QWidget* w) {
        return orvikType(w).px(13).withWeight(500).withColor(orvik(w).colors.mutedForeground);
    });
    label_->setObjectName(QStringLiteral("orvik.formRow.label"));
    labelLine->addWidget(label_);
    if (options.required) {
        auto* mark = new kit::KitText(QStringLiteral(" *"), [](const QWidget* w) {
            return orvikType(w).px(13).withWeight(500).withColor(orvik(w).colors.destructive);
        });
        mark->setObjectName(QStringLiteral("orvik.formRow.required"));
        labelLine->addWidget(mark);
    }
    labelLine->addStretch(1);
    l->addLayout(labelLine);
    if (options.child) l->addWidget(options.child);
    if (options.description) {
        description_ = new kit::KitText(*options.description, [](const QWidget* w) {
            return orvikType(w).px(12.5).withColor(orvik(w).colors.mutedForeground);
        });
        description_->setObjectName(QStringLiteral("orvik.formRow.description"));
        description_->setWrap(true);
        description_->setMaxLines(0);
        l->addWidget(description_);
    }
    error_ = new kit::KitText(options.error.value_or(QString()), [](const QWidget* w) {
        return orvikType(w).px(12.5).withColor(orvik(w).colors.destructive);
    });
    error_->setObjectName(QStringLiteral("orvik.formRow.error"));
    error_->setWrap(true);
    error_->setMaxLines(0);
    l->addWidget(error_);
    const bool refused = options.error && !options.error->isEmpty();
    error_->setVisible(refused);
    refusal_ = new form_overlay::OrvikRefusal(refused, column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(refusal_);
}

void OrvikFormRow::setError(const std::optional<QString>& error) {
    const bool refused = error && !error->isEmpty();
    error_->setText(error.value_or(QString()));
    error_->setVisible(refused);
    refusal_->setRefused(refused);
}

}  // namespace orvik_ui::form
