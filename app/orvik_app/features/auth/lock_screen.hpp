#pragma once
// The screen at which every person signs in to the device: the people picker, the PIN pad, the
// password fields, the hub client's sign-in and the page for a device without local accounts.
// It works out its stage on every change from the accounts, the people parked on this till and
// the choices made on it; every attempt goes to the sign-in controller, and the gate replaces the
// screen once someone is signed in.

// moc cannot parse the entity header (C++20 concepts); it needs none of its types.
#ifndef Q_MOC_RUN
#include "features/auth/local_session.hpp"
#endif

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

class QTimer;

namespace orvik_ui::calm {
class OrvikTextController;
}
namespace orvik_ui::compact {
class OrvikPinPadController;
}

namespace orvik_app::auth {

class LocalAuthController;
class TillSessionsController;
enum class LockStage;
enum class LockMode;

// "Someone else wants the till": set by the session lock, cleared by the lock screen.
class LockSomeoneElse : public QObject {
    Q_OBJECT
  public:
    bool value() const { return value_; }
    void request() { set(true); }
    void clear() { set(false); }

  signals:
    void changed(bool value);

  private:
    void set(bool value) {
        if (value == value_) return;
        value_ = value;
        emit changed(value);
    }
    bool value_ = false;
};

// What the screen reads besides the sign-in controller and the till.
struct LockScreenInputs {
    std::function<std::optional<std::string>()> lastLocalUserId;  // the device preferences' last person
    std::function<std::set<std::string>()> onShiftUserIds;        // open time-clock entries of today
    LockSomeoneElse* someoneElse = nullptr;
    std::function<QCoro::Task<void>()> returnToCloud;  // leaves this workspace for cloud activation
    std::function<QDateTime()> clock;                  // local now; none: the system clock
};

class LockScreen : public QWidget {
    Q_OBJECT
  public:
    LockScreen(LocalAuthController& auth, TillSessionsController& till, LockScreenInputs inputs = {},
               QWidget* parent = nullptr);
    ~LockScreen() override;

    LockStage stage() const { return stage_; }
    bool busy() const { return busy_; }
    // The pre-selected person's id, if any, as of the last build.
    const std::optional<std::string>& preselectedId() const { return preselectedId_; }

  private:
    void rebuild();
    QWidget* buildPage();
    QCoro::Task<void> submit(std::optional<QString> pin);
    void choose(const std::string& userId, bool hasPin);
    void notYou();
    void useAPin();
    void usePassword(bool withPerson);
    void someoneElse();
    QCoro::Task<void> returnToCloud();
    std::optional<QDateTime> lockedUntil(const std::string& key);
    QString noticeText(const AuthNotice& notice);
    QDateTime now() const;

    LocalAuthController& auth_;
    TillSessionsController& till_;
    LockScreenInputs inputs_;
    orvik_ui::calm::OrvikTextController* username_;
    orvik_ui::calm::OrvikTextController* password_;
    orvik_ui::calm::OrvikTextController* search_;
    std::unique_ptr<orvik_ui::compact::OrvikPinPadController> pad_;
    LockStage stage_;
    LockMode mode_;
    bool pinEntry_ = false;
    bool hubPin_ = false;
    std::optional<std::string> chosenId_;
    std::optional<std::string> pinTargetId_;
    std::optional<std::string> preselectedId_;
    bool someoneElse_ = false;
    bool prefilled_ = false;
    bool busy_ = false;
    std::optional<AuthNotice> actionNotice_;
    // key (a user id, or "hub:" and a typed name) -> (until, the credential's version then)
    std::map<std::string, std::pair<QDateTime, std::int64_t>> localLockouts_;
    QTimer* lockoutTimer_;
    QPointer<QWidget> page_;
    QString signature_;  // what the page on screen shows
};

}  // namespace orvik_app::auth
