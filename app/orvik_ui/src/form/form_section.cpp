#include "form/form_section.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvik_ui::form {

OrvikFormSection::OrvikFormSection(const QString& title, std::vector<QWidget*> children, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("orvik.formSection"));
    setProperty("orvikOnSurface", true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(18, 16, 18, 18);
    l->setSpacing(14);
    auto* heading = new kit::KitText(title.toUpper(), [](const QWidget* w) {
        return foundation::orvikType(w).px(12).withWeight(600).withLetterSpacing(0.9).withColor(
            foundation::compact(w).inkFaint);
    });
    heading->setObjectName(QStringLiteral("orvik.formSection.title"));
    l->addWidget(heading);
    for (QWidget* child : children) l->addWidget(child);
    foundation::watchOrvikTheme(this);
}

void OrvikFormSection::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(path, foundation::compact(this).surface);
}

}  // namespace orvik_ui::form
