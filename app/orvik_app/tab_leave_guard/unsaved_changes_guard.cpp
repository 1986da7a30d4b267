#include "tab_leave_guard/unsaved_changes_guard.hpp"

#include "orvik_ui/form_overlay/confirm_dialog.hpp"
#include "tab_leave_guard/answer_relay.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QCoroSignal>
#include <QVBoxLayout>

#include <memory>

namespace orvik_app::tab_leave_guard {

QCoro::Task<bool> confirmLeaveUnsaved(QWidget* context) {
    const auto catalogue = orvik_ui::foundation::l10n(context);
    auto relay = std::make_unique<AnswerRelay>();
    QPointer<AnswerRelay> target(relay.get());
    orvik_ui::form_overlay::OrvikConfirmOptions options;
    options.cancelLabel = catalogue.leaveGuardStay();
    options.confirmKey = QStringLiteral("nav-back.leave");
    options.destructive = true;
    orvik_ui::form_overlay::showOrvikConfirmDialog(context, catalogue.leaveGuardUnsavedChanges(),
                                                   catalogue.leaveGuardLeaveAnyway(), catalogue.leaveGuardLeave(),
                                                   options, [target](bool yes) {
                                                       if (target) emit target->answered(yes);
                                                   });
    const bool yes = co_await qCoro(relay.get(), &AnswerRelay::answered);
    co_return yes;
}

UnsavedChangesGuard::UnsavedChangesGuard(TabLeaveGuards* guards, std::optional<QString> activeTabId,
                                         std::optional<QString> pageId, bool dirty, QWidget* child, QWidget* parent)
    : QWidget(parent), guards_(guards), openedIn_(std::move(activeTabId)), pageId_(std::move(pageId)), dirty_(dirty) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) layout->addWidget(child);
    QPointer<UnsavedChangesGuard> self(this);
    handle_ = std::make_shared<const LeaveGuard>([self]() -> QCoro::Task<bool> {
        if (!self || !self->dirty_) co_return true;
        const bool yes = co_await confirmLeaveUnsaved(self);
        co_return yes;
    });
    registerAt(guardedId());
}

UnsavedChangesGuard::~UnsavedChangesGuard() { unregisterFrom(guardedId()); }

void UnsavedChangesGuard::setPageId(std::optional<QString> pageId) {
    const std::optional<QString> before = guardedId();
    pageId_ = std::move(pageId);
    const std::optional<QString> after = guardedId();
    if (before == after) return;
    unregisterFrom(before);
    registerAt(after);
}

void UnsavedChangesGuard::registerAt(const std::optional<QString>& id) {
    if (!id || !guards_) return;
    guards_->registerHandle(*id, handle_);
}

void UnsavedChangesGuard::unregisterFrom(const std::optional<QString>& id) {
    if (!id || !guards_) return;
    guards_->unregisterGuard(*id, handle_);
}

}  // namespace orvik_app::tab_leave_guard
