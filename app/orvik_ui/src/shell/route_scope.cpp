#include "orvik_ui/shell/route_scope.hpp"

#include <QVBoxLayout>

namespace orvik_ui::shell {

OrvikRouteScope::OrvikRouteScope(QWidget* child, OrvikRouteKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) layout->addWidget(child);
}

OrvikRouteScope* OrvikRouteScope::of(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* r = qobject_cast<OrvikRouteScope*>(w)) return r;
    return nullptr;
}

void OrvikRouteScope::setCurrent(bool current) {
    if (current_ == current) return;
    current_ = current;
    emit currentChanged(current);
}

}  // namespace orvik_ui::shell
