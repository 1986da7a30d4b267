#include "window_frame/caption_area.hpp"

#include "window_frame/caption_registry.hpp"
#include "window_frame/window_frame.hpp"

#include <QEvent>
#include <QVBoxLayout>

namespace orvik_ui::window_frame {

OrvikWindowCaptionArea::OrvikWindowCaptionArea(double height, QWidget* child, QWidget* parent)
    : QWidget(parent), height_(height) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) layout->addWidget(child);
    attach();
}

OrvikWindowCaptionArea::~OrvikWindowCaptionArea() {
    if (registry_) registry_->remove(this);
}

void OrvikWindowCaptionArea::setCaptionHeight(double height) {
    if (height == height_) return;
    height_ = height;
    if (registry_) registry_->heightChanged();
}

void OrvikWindowCaptionArea::attach() {
    OrvikCaptionRegistry* now = OrvikWindowFrame::registryOf(this);
    if (now == registry_) return;
    if (registry_) registry_->remove(this);
    registry_ = now;
    if (registry_) registry_->add(this);
}

bool OrvikWindowCaptionArea::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) attach();
    return QWidget::event(e);
}

}  // namespace orvik_ui::window_frame
