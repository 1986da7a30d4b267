#pragma once
// Handing a composed text to the user: the system's share sheet where there is one, else the
// clipboard with a short confirmation; and the note that a text is longer than one SMS.

#include "orvik_ui/foundation/localization.hpp"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace orvik_app::shared {

// Shows short notices in a floating bar. Screens install one on their root.
class BarMessenger {
  public:
    virtual ~BarMessenger() = default;
    virtual void showBar(const QString& text, int milliseconds) = 0;
};
void installBarMessenger(QWidget* root, BarMessenger* messenger);
// The messenger of the nearest ancestor (the widget itself included); none without one.
BarMessenger* barMessengerOf(const QWidget* widget);

// The platform's share sheet. `unavailable` means the platform has none; `failed` an exception
// of the platform while opening it.
class ShareSheet {
  public:
    enum class Outcome { shared, dismissed, unavailable, failed };
    virtual ~ShareSheet() = default;
    virtual QCoro::Task<Outcome> share(QString text, std::optional<QString> subject) = 0;
};
// The share sheet in use; on this platform none is available unless one was installed.
ShareSheet& shareSheet();
void installShareSheet(ShareSheet* sheet);  // null puts the platform's back

inline constexpr int kCopiedBarMs = 4000;

// Copies the text to the clipboard and shows the confirmation when the view has a messenger.
QCoro::Task<bool> copyText(QWidget* context, QString text);
// Shares through the sheet; copies instead when there is none or it fails.
QCoro::Task<bool> shareOrCopyText(QWidget* context, QString text, std::optional<QString> subject = std::nullopt);

// The note under a text about to go by SMS: longer than 160 plain characters, or 70 once any
// character lies beyond ASCII (counted in UTF-16 units).
std::optional<QString> smsSplitNote(const QString& text, const orvik_ui::foundation::OrvikLocalizations& catalogue);

}  // namespace orvik_app::shared
