#include "orvik_ui/foundation/scroll_background.hpp"

#include <QPalette>
#include <QScrollArea>

namespace orvik_ui::foundation {

void clearScrollBackground(QScrollArea* area) {
    area->setFrameShape(QFrame::NoFrame);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, Qt::transparent);
    pal.setColor(QPalette::Base, Qt::transparent);
    area->setPalette(pal);
    area->viewport()->setPalette(pal);
    area->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
}

}  // namespace orvik_ui::foundation
