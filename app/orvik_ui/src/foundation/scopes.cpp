#include "orvik_ui/foundation/scopes.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace orvik_ui::foundation {

QVariant inheritedValue(const QWidget* widget, const char* property) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(property);
        if (v.isValid()) return v;
    }
    return {};
}

OrvikScope::OrvikScope(const char* property, const QVariant& value, QWidget* child, QWidget* parent)
    : QWidget(parent), property_(property), child_(child) {
    setProperty(property_.constData(), value);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child_) layout->addWidget(child_);
}

void OrvikScope::setValue(const QVariant& value) {
    if (property(property_.constData()) == value) return;
    setProperty(property_.constData(), value);
    // Views may rebuild their subtrees on the event, so hold guarded pointers.
    QList<QPointer<QWidget>> below;
    for (QWidget* w : findChildren<QWidget*>()) below.append(w);
    for (const QPointer<QWidget>& w : below) {
        if (!w) continue;
        QEvent e(kOrvikScopeChanged);
        QCoreApplication::sendEvent(w, &e);
    }
    update();  // repaints the subtree that reads the fact
}

OrvikOnSurface::OrvikOnSurface(bool onSurface, QWidget* child, QWidget* parent)
    : OrvikScope("orvikOnSurface", onSurface, child, parent) {}

bool OrvikOnSurface::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // A surface card turns the flag over for what lies inside it.
        if (w != widget && w->property("orvikSurfaceCard").toBool()) return !of(w);
        const QVariant v = w->property("orvikOnSurface");
        if (v.isValid()) return v.toBool();
    }
    return false;
}

OrvikMotionScope::OrvikMotionScope(bool reduced, QWidget* child, QWidget* parent)
    : OrvikScope("orvikReducedMotion", reduced, child, parent) {}

}  // namespace orvik_ui::foundation
