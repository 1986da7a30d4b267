#pragma once
// The yes-or-no question.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::form_overlay {

class OrvikModalRoute;

struct OrvikConfirmOptions {
    QString cancelLabel = QStringLiteral("Cancel");
    QString confirmKey;
    bool destructive = false;
};

// A small dialog with the message and a confirm button; `done` hears true only when the
// confirm button was pressed (Cancel, Escape and a tap outside answer false).
OrvikModalRoute* showOrvikConfirmDialog(QWidget* context, const QString& title, const QString& message,
                                        const QString& confirmLabel, OrvikConfirmOptions options,
                                        std::function<void(bool)> done);

}  // namespace orvik_ui::form_overlay
