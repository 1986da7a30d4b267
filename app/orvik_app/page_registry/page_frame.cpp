#include "page_registry/page_frame.hpp"

#include "orvik_ui/page_shell/page_shell.hpp"

#include <QWidget>

namespace orvik_app::page_registry {

QWidget* pageFrame(const QString& title, const QString& screen, const QVariantMap& arguments) {
    auto* body = new QWidget;
    auto* frame = new orvik_ui::page_shell::OrvikPageShell(title, body);
    frame->setObjectName(QStringLiteral("page.frame"));
    frame->setProperty("title", title);
    frame->setProperty("screen", screen);
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it)
        frame->setProperty(it.key().toUtf8().constData(), it.value());
    return frame;
}

}  // namespace orvik_app::page_registry
