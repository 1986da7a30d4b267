#include "features/shared/share_text.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace orvik_app::shared {

using orvik_ui::foundation::l10n;

namespace {

constexpr const char* kBarMessengerProperty = "orvikBarMessenger";

// No share sheet on this desktop.
class NoShareSheet : public ShareSheet {
  public:
    QCoro::Task<Outcome> share(QString, std::optional<QString>) override { co_return Outcome::unavailable; }
};

ShareSheet* installedSheet = nullptr;

QString shareCopiedMessage(const QWidget* context) { return l10n(context).messageCopiedPasteIntoMessaging(); }

void shareCopy(BarMessenger* messenger, const QString& text, const QString& message) {
    QGuiApplication::clipboard()->setText(text);
    if (messenger) messenger->showBar(message, kCopiedBarMs);
}

}  // namespace

void installBarMessenger(QWidget* root, BarMessenger* messenger) {
    root->setProperty(kBarMessengerProperty, QVariant::fromValue(static_cast<void*>(messenger)));
}

BarMessenger* barMessengerOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kBarMessengerProperty);
        if (v.isValid()) return static_cast<BarMessenger*>(v.value<void*>());
    }
    return nullptr;
}

ShareSheet& shareSheet() {
    static NoShareSheet none;
    return installedSheet ? *installedSheet : none;
}

void installShareSheet(ShareSheet* sheet) { installedSheet = sheet; }

QCoro::Task<bool> copyText(QWidget* context, QString text) {
    shareCopy(barMessengerOf(context), text, shareCopiedMessage(context));
    co_return true;
}

QCoro::Task<bool> shareOrCopyText(QWidget* context, QString text, std::optional<QString> subject) {
    // Chosen first, so the fallback can still show it after the view has gone.
    BarMessenger* messenger = barMessengerOf(context);
    const QString message = shareCopiedMessage(context);
    ShareSheet::Outcome outcome = ShareSheet::Outcome::failed;
    try {
        auto sharing = shareSheet().share(text, subject);
        outcome = co_await sharing;
    } catch (const std::exception&) {
        outcome = ShareSheet::Outcome::failed;
    }
    if (outcome == ShareSheet::Outcome::unavailable || outcome == ShareSheet::Outcome::failed)
        shareCopy(messenger, text, message);
    co_return true;
}

std::optional<QString> smsSplitNote(const QString& text, const orvik_ui::foundation::OrvikLocalizations& catalogue) {
    bool wide = false;
    for (const uint code : text.toUcs4()) wide = wide || code > 127;
    const int limit = wide ? 70 : 160;
    if (text.size() <= limit) return std::nullopt;
    return catalogue.messageLongerThanOneSms();
}

}  // namespace orvik_app::shared
