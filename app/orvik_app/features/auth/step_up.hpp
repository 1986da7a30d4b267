#pragma once
// Asking the signed-in person to prove again who they are before a sensitive change, unless they
// did so in the last two minutes.

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace orvik_ui::calm {
class OrvikTextController;
}
namespace orvik_ui::compact {
class OrvikPinPadController;
}

namespace orvik_app::auth {

class LocalAuthController;

// The calm sheet: the own PIN on a pad, or the password, with a switch between the two when the
// person has a PIN. Accepted once the controller has checked the secret (which stamps a proof).
class StepUpSheet : public QDialog {
    Q_OBJECT
  public:
    StepUpSheet(LocalAuthController& auth, bool usePin, bool hasPin, QWidget* parent = nullptr);
    ~StepUpSheet() override;

    bool usesPin() const { return usePin_; }
    const std::optional<QString>& refusal() const { return refusal_; }

  private:
    void rebuild();
    QCoro::Task<void> confirm(std::optional<QString> pin);

    LocalAuthController& auth_;
    bool usePin_;
    bool hasPin_;
    bool busy_ = false;
    std::optional<QString> refusal_;
    orvik_ui::calm::OrvikTextController* password_;
    std::unique_ptr<orvik_ui::compact::OrvikPinPadController> pad_;
    QPointer<QWidget> body_;
};

// Shows the sheet and answers whether the person confirmed; true at once with a fresh proof.
// opened is told the sheet once it shows (a test answers it).
QCoro::Task<bool> confirmItIsYou(LocalAuthController& auth, QWidget* parent,
                                 std::function<void(StepUpSheet&)> opened = {});

// Runs the action; when it is refused only for want of a fresh proof, asks and runs it once more.
QCoro::Task<std::optional<std::string>> withStepUp(LocalAuthController& auth, QWidget* parent,
                                                   std::function<QCoro::Task<std::optional<std::string>>()> action,
                                                   std::function<void(StepUpSheet&)> opened = {});

}  // namespace orvik_app::auth
