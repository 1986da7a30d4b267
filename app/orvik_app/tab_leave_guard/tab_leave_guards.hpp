#pragma once
// The one registry of leave guards, one per tab id, and the guarded close of a tab.

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace orvik_app::tabs {
class TabsController;
}

namespace orvik_app::tab_leave_guard {

// Answers whether the tab may be left.
using LeaveGuard = std::function<QCoro::Task<bool>()>;
// The registration of one guard; unregistering needs the same handle.
using LeaveGuardHandle = std::shared_ptr<const LeaveGuard>;

class TabLeaveGuards : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // A later registration for the same tab replaces an earlier one.
    LeaveGuardHandle registerGuard(const QString& tabId, LeaveGuard guard);
    void registerHandle(const QString& tabId, LeaveGuardHandle guard) { guards_.insert(tabId, std::move(guard)); }
    // Removes the tab's guard only when it is still this one.
    void unregisterGuard(const QString& tabId, const LeaveGuardHandle& guard);
    bool hasGuard(const QString& tabId) const { return guards_.contains(tabId); }
    // Yes without a guard, else the guard's answer.
    QCoro::Task<bool> mayLeave(const QString& tabId);

  private:
    QHash<QString, LeaveGuardHandle> guards_;
};

// What the guarded tab operations act through: the tabs, their guards and the router.
struct TabNavigator {
    tabs::TabsController* tabs = nullptr;
    TabLeaveGuards* guards = nullptr;
    std::function<void(const QString& location)> navigate;
};

// Asks the tab's guard; on yes, and while `context` is still alive, closes it and goes where
// the tabs controller says (Home when the closed tab was active and nothing is left).
QCoro::Task<void> closeTabGuarded(QWidget* context, TabNavigator navigator, QString tabId);
// The active tab's guard unless it is `keepId`; yes with no active tab.
QCoro::Task<bool> mayCloseActiveTab(TabNavigator navigator, std::optional<QString> keepId = std::nullopt);

}  // namespace orvik_app::tab_leave_guard
