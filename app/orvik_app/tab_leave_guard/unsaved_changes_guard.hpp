#pragma once
// The standard leave guard of a form: while it holds unsaved input, leaving its tab asks.

#include "tab_leave_guard/tab_leave_guards.hpp"

#include <QPointer>
#include <QWidget>

namespace orvik_app::tab_leave_guard {

// "Unsaved changes" with Leave (destructive, key "nav-back.leave") and Stay; yes only for Leave.
QCoro::Task<bool> confirmLeaveUnsaved(QWidget* context);

// Shows its form unchanged and guards a tab: `pageId` when given, else the tab that was
// active when the guard was made.
class UnsavedChangesGuard : public QWidget {
    Q_OBJECT
  public:
    UnsavedChangesGuard(TabLeaveGuards* guards, std::optional<QString> activeTabId, std::optional<QString> pageId,
                        bool dirty, QWidget* child, QWidget* parent = nullptr);
    ~UnsavedChangesGuard() override;

    void setDirty(bool dirty) { dirty_ = dirty; }
    bool dirty() const { return dirty_; }
    // Moves the guard to another tab id when the guarded id changes.
    void setPageId(std::optional<QString> pageId);
    std::optional<QString> guardedId() const { return pageId_ ? pageId_ : openedIn_; }

  private:
    void registerAt(const std::optional<QString>& id);
    void unregisterFrom(const std::optional<QString>& id);

    QPointer<TabLeaveGuards> guards_;
    std::optional<QString> openedIn_;
    std::optional<QString> pageId_;
    bool dirty_;
    LeaveGuardHandle handle_;
};

}  // namespace orvik_app::tab_leave_guard
