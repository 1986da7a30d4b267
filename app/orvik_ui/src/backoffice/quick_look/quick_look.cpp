#include "backoffice/quick_look/quick_look.hpp"

#include "backoffice/quick_look/quick_look_body.hpp"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik_ui::backoffice {

using form_overlay::OrvikModalRoute;

OrvikModalRoute* showOrvikQuickLook(QWidget* context, const QString& title, const QString& description,
                                    QWidget* leading, std::vector<QWidget*> sections, OrvikQuickLookOptions options,
                                    form_overlay::OrvikModalDone done) {
    QWidget* footer = nullptr;
    if (options.footnote) {
        footer = new QWidget;
        footer->setObjectName(QStringLiteral("orvik.quickLook.footer"));
        auto* column = new QVBoxLayout(footer);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new OrvikQuickLookFootnote(*options.footnote));
    }
    auto* body = new OrvikQuickLookBody(std::move(sections), std::move(options.actions));
    return form_overlay::showOrvikFormSheet(
        context, body, title,
        {.description = description.isEmpty() ? std::nullopt : std::optional<QString>(description),
         .footer = footer,
         .leading = leading,
         .size = form_overlay::OrvikSheetSize::md,
         .titleTag = options.tag},
        std::move(done));
}

void leaveOrvikQuickLook(QWidget* context, std::function<void()> action) {
    QWidget* window = context ? context->window() : nullptr;
    if (OrvikModalRoute* top = form_overlay::orvikTopmostRoute(context)) top->pop();
    if (!action) return;
    // The context itself may go with the sheet; the window stays.
    QPointer<QWidget> alive(window);
    QTimer::singleShot(0, [alive, action = std::move(action)] {
        if (alive) action();
    });
}

}  // namespace orvik_ui::backoffice
