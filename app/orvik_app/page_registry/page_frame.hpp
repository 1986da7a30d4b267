#pragma once
// The registry's own page frame: a titled, empty page standing where a screen of its own
// is not built yet. It names that screen and what it was asked to show, nothing more.

#include <QString>
#include <QVariantMap>

class QWidget;

namespace orvik_app::page_registry {

// A page shell titled `title` (object name "page.frame") whose properties "screen" and
// each key of `arguments` say which screen belongs here and with what.
QWidget* pageFrame(const QString& title, const QString& screen, const QVariantMap& arguments = {});

}  // namespace orvik_app::page_registry
