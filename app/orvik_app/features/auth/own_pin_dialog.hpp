#pragma once
// The signed-in person's own PIN: prove who you are (the current PIN, or the password when there
// is none), then type the new PIN twice, or remove it. The dialog writes nothing itself: it is
// handed a check and a save function.

#include <QCoroTask>
#include <QDateTime>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvik_ui::calm {
class OrvikTextController;
}
namespace orvik_ui::compact {
class OrvikPinPadController;
}

namespace orvik_app::auth {

class LocalAuthController;

enum class OwnPinStep { password, current, choose, again };

struct OwnPinDialogOptions {
    QString personName;
    QString personLine;  // the role label, and the business name when there is one
    bool hasPin = false;
    // Checks the proof (the current PIN or the password): a refusal sentence or none.
    std::function<QCoro::Task<std::optional<std::string>>(std::string)> check;
    // Saves the new PIN, or removes it given none: a refusal sentence or none.
    std::function<QCoro::Task<std::optional<std::string>>(std::optional<std::string>)> save;
};

class OwnPinDialog : public QDialog {
    Q_OBJECT
  public:
    explicit OwnPinDialog(OwnPinDialogOptions options, QWidget* parent = nullptr);
    ~OwnPinDialog() override;

    OwnPinStep step() const { return step_; }
    bool busy() const { return busy_; }
    const std::optional<QString>& passwordRefusal() const { return passwordRefusal_; }
    const std::optional<QDateTime>& provedAt() const { return provedAt_; }

  private:
    void rebuild();
    QCoro::Task<void> checkPassword();
    QCoro::Task<void> entered(QString digits);
    QCoro::Task<void> save(std::optional<QString> pin);
    int stepNumber() const;

    OwnPinDialogOptions options_;
    OwnPinStep step_;
    bool busy_ = false;
    std::optional<QString> chosenPin_;
    std::optional<QString> passwordRefusal_;
    std::optional<QDateTime> provedAt_;
    orvik_ui::calm::OrvikTextController* password_;
    std::unique_ptr<orvik_ui::compact::OrvikPinPadController> pad_;
    QPointer<QWidget> right_;
};

// The dialog over the sign-in controller for the signed-in person; none when nobody is signed in.
// On a hub client the PIN lives on the hub, and the dialog is not offered.
QCoro::Task<std::unique_ptr<OwnPinDialog>> makeChangeOwnPinDialog(LocalAuthController& auth, QWidget* parent = nullptr);

}  // namespace orvik_app::auth
