#include "window_frame/window_frame.hpp"

#include "orvik_ui/foundation/theme_host.hpp"
#include "window_frame/caption_buttons.hpp"
#include "window_frame/caption_registry.hpp"
#include "window_frame/drag_area.hpp"

#include <QPainter>

namespace orvik_ui::window_frame {

namespace {

// The plain caption strip shown while no bar of the app is the caption.
class WindowFrameStrip : public QWidget {
  public:
    WindowFrameStrip() { foundation::watchOrvikTheme(this); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), foundation::orvik(this).colors.background);
    }
};

}  // namespace

OrvikWindowFrame::OrvikWindowFrame(OrvikWindowControls* controls, QWidget* child, QWidget* parent)
    : QWidget(parent), registry_(new OrvikCaptionRegistry(controls, this)), child_(child) {
    if (child_) child_->setParent(this);
    strip_ = new OrvikWindowDragArea(new WindowFrameStrip, controls, this);
    strip_->setObjectName(QStringLiteral("window.strip"));
    buttons_ = new OrvikWindowCaptionButtons(controls, this);
    buttons_->setObjectName(QStringLiteral("window.captionButtons"));
    connect(registry_, &OrvikCaptionRegistry::changed, this, &OrvikWindowFrame::relayout);
    relayout();
}

OrvikWindowControls* OrvikWindowFrame::controlsOf(const QWidget* widget) {
    OrvikCaptionRegistry* r = registryOf(widget);
    return r ? r->controls() : nullptr;
}

OrvikCaptionRegistry* OrvikWindowFrame::registryOf(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* f = qobject_cast<OrvikWindowFrame*>(w)) return f->registry_;
    return nullptr;
}

void OrvikWindowFrame::setControls(OrvikWindowControls* controls) { registry_->setControls(controls); }

void OrvikWindowFrame::resizeEvent(QResizeEvent*) { relayout(); }

void OrvikWindowFrame::relayout() {
    const int w = width(), h = height();
    const double bar = registry_->barHeight();
    if (bar < 0) {
        if (child_) child_->setGeometry(0, kStripHeight, w, std::max(0, h - kStripHeight));
        strip_->setGeometry(0, 0, w, kStripHeight);
        strip_->show();
        buttons_->setGeometry(w - kButtonsWidth, 0, kButtonsWidth, kStripHeight);
    } else {
        if (child_) child_->setGeometry(0, 0, w, h);
        strip_->setGeometry(0, 0, 0, 0);
        strip_->hide();
        buttons_->setGeometry(w - kButtonsWidth, 0, kButtonsWidth, static_cast<int>(bar));
    }
    buttons_->raise();
}

}  // namespace orvik_ui::window_frame
