#include "features/auth/auth_screen_parts.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace orvik_app::auth {

QLabel* authScreenText(const QString& text, const char* key) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(key));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

QWidget* authScreenCentred(QWidget* child) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(child);
    row->addStretch(1);
    return box;
}

}  // namespace orvik_app::auth
