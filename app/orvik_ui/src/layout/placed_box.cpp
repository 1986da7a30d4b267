#include "orvik_ui/layout/placed_box.hpp"

namespace orvik_ui::layout {

OrvikPlacedBox::OrvikPlacedBox(std::vector<QWidget*> items, QWidget* parent) : QWidget(parent) {
    for (QWidget* item : items) addItem(item);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

void OrvikPlacedBox::addItem(QWidget* item) {
    item->setParent(this);
    items_.push_back(item);
    updateGeometry();
}

int OrvikPlacedBox::heightForWidth(int w) const {
    int h = 0;
    place(w, &h);
    return h;
}

void OrvikPlacedBox::resizeEvent(QResizeEvent*) {
    const std::vector<QRect> rects = place(width(), nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->setGeometry(rects[i]);
}

QSize orvikPreferredSize(const QWidget* item) {
    return item->sizeHint().expandedTo(item->minimumSize()).boundedTo(item->maximumSize());
}

}  // namespace orvik_ui::layout
