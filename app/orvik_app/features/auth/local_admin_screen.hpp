#pragma once
// The device's local way in: the first owner's or admin's password (and an optional PIN) on a
// freshly set-up device, or the replacement of a temporary password. Shown by the gate; it never
// navigates itself. Writes go through the sign-in controller, which must be watching (start()).

// moc cannot parse the entity header (C++20 concepts); it needs none of its types.
#ifndef Q_MOC_RUN
#include "features/auth/local_session.hpp"
#endif

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace orvik_ui::calm {
class OrvikTextController;
}
namespace orvik_ui::compact {
class OrvikPinPadController;
}
namespace orvik_ui::motion {
class OrvikShakeController;
}

namespace orvik_app::auth {

class LocalAuthController;

enum class LocalAdminStep { password, pin, confirm };

// The flows the screen hands over to (cloud activation, resetting the app); a failure's text
// is shown on the screen.
struct LocalAdminFlows {
    std::function<QCoro::Task<void>()> returnToCloud;
    std::function<QCoro::Task<void>()> resetApp;
};

class LocalAdminScreen : public QWidget {
    Q_OBJECT
  public:
    explicit LocalAdminScreen(LocalAuthController& auth, LocalAdminFlows flows = {}, QWidget* parent = nullptr);
    ~LocalAdminScreen() override;

    LocalAdminStep step() const { return step_; }
    const std::optional<AuthNotice>& notice() const { return notice_; }
    bool busy() const { return busy_; }

  private:
    void rebuild();
    QWidget* noticeNote(const std::optional<AuthNotice>& notice);
    void continueToPin();
    void pinChosen(const QString& pin);
    void pinConfirmed(const QString& pin);
    QCoro::Task<void> submit(std::optional<QString> pin);
    QCoro::Task<void> runFlow(std::function<QCoro::Task<void>()> flow, QString failurePrefix);
    void setNotice(std::optional<AuthNotice> notice);

    LocalAuthController& auth_;
    LocalAdminFlows flows_;
    LocalAdminStep step_ = LocalAdminStep::password;
    bool busy_ = false;
    bool firstSetup_ = false;  // the target had no password when the screen saw it
    std::optional<QString> chosenPin_;
    std::optional<AuthNotice> notice_;
    orvik_ui::calm::OrvikTextController* password_;
    orvik_ui::calm::OrvikTextController* confirmation_;
    std::unique_ptr<orvik_ui::motion::OrvikShakeController> shake_;
    std::unique_ptr<orvik_ui::compact::OrvikPinPadController> pad_;
    QPointer<QWidget> page_;
};

}  // namespace orvik_app::auth
