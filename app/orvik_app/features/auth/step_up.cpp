#include "features/auth/step_up.hpp"

#include "features/auth/auth_sentences.hpp"
#include "features/auth/local_auth_controller.hpp"
#include "l10n/failure_messages.hpp"
#include "orvik_ui/calm/calm_field.hpp"
#include "orvik_ui/calm/calm_link.hpp"
#include "orvik_ui/calm/calm_note.hpp"
#include "orvik_ui/calm/calm_pill.hpp"
#include "orvik_ui/compact/pin_pad.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QCoroSignal>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik_app::auth {

namespace calm = orvik_ui::calm;

StepUpSheet::StepUpSheet(LocalAuthController& auth, bool usePin, bool hasPin, QWidget* parent)
    : QDialog(parent),
      auth_(auth),
      usePin_(usePin),
      hasPin_(hasPin),
      password_(new calm::OrvikTextController({}, this)),
      pad_(std::make_unique<orvik_ui::compact::OrvikPinPadController>()) {
    setObjectName(QStringLiteral("auth.stepUp"));
    setWindowTitle(orvik_ui::foundation::l10n(this).authStepUpTitle());
    resize(460, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 28, 28, 28);
    rebuild();
}

StepUpSheet::~StepUpSheet() {
    // The pad talks to its controller as it goes: end it first.
    delete body_;
}

void StepUpSheet::rebuild() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    if (usePin_) {
        auto* pad = new orvik_ui::compact::OrvikPinPad({.onComplete = [this](const QString& pin) { confirm(pin); },
                                                        .controller = pad_.get(),
                                                        .title = orvik_ui::foundation::l10n(this).kitEnterYourPin(),
                                                        .enabled = !busy_,
                                                        .fieldKey = QStringLiteral("auth.stepUp.pin"),
                                                        .calm = true});
        pad->setObjectName(QStringLiteral("auth.stepUp.pad"));
        column->addWidget(pad);
    } else {
        column->addWidget(new calm::OrvikCalmField({.label = orvik_ui::foundation::l10n(this).authEnterYourPassword(),
                                                    .controller = password_,
                                                    .error = refusal_,
                                                    .password = true,
                                                    .enabled = !busy_,
                                                    .autofocus = true,
                                                    .onSubmitted = [this](const QString&) { confirm(std::nullopt); },
                                                    .fieldKey = QStringLiteral("auth.stepUp.password")}));
    }
    if (!usePin_ || hasPin_) {
        auto* confirmPill =
            new calm::OrvikCalmPill(orvik_ui::foundation::l10n(this).authStepUpConfirm(),
                                    {.onPressed = busy_ ? std::function<void()>() : std::function<void()>([this] {
                                         if (usePin_) {
                                             pad_->submit();
                                         } else {
                                             confirm(std::nullopt);
                                         }
                                     }),
                                     .busy = busy_});
        confirmPill->setObjectName(QStringLiteral("auth.stepUp.confirm"));
        column->addWidget(confirmPill);
    }
    std::vector<QWidget*> links;
    if (hasPin_) {
        auto* other = new calm::OrvikCalmLink(usePin_ ? orvik_ui::foundation::l10n(this).authStepUpUsePassword()
                                                      : orvik_ui::foundation::l10n(this).authStepUpUsePin(),
                                              {.onTap = [this] {
                                                  usePin_ = !usePin_;
                                                  refusal_.reset();
                                                  QTimer::singleShot(0, this, &StepUpSheet::rebuild);
                                              }});
        other->setObjectName(QStringLiteral("auth.stepUp.switch"));
        links.push_back(other);
    }
    auto* cancel =
        new calm::OrvikCalmLink(orvik_ui::foundation::l10n(this).kitCancel(), {.onTap = [this] { reject(); }});
    cancel->setObjectName(QStringLiteral("auth.stepUp.cancel"));
    links.push_back(cancel);
    column->addWidget(new calm::OrvikCalmLinkRow(links));
    if (body_) {
        layout()->removeWidget(body_);
        body_->hide();
        body_->deleteLater();
    }
    body_ = body;
    layout()->addWidget(body);
    if (isVisible()) body->show();
}

QCoro::Task<void> StepUpSheet::confirm(std::optional<QString> pin) {
    if (busy_) co_return;
    std::optional<std::string> typedPin;
    std::optional<std::string> typedPassword;
    if (usePin_) {
        if (!pin) co_return;
        typedPin = pin->toStdString();
    } else {
        typedPassword = password_->text().toStdString();
    }
    busy_ = true;
    QPointer<StepUpSheet> alive(this);
    const std::optional<std::string> refusal = co_await auth_.verifyOwnSecret(typedPin, typedPassword);
    if (!alive) co_return;
    busy_ = false;
    if (!refusal) {
        accept();
        co_return;
    }
    refusal_ = l10n::OrvikFailureMessages::failureMessage(orvik_ui::foundation::l10n(this), *refusal);
    if (usePin_) {
        pad_->reject(refusal_);
    } else {
        rebuild();
    }
}

QCoro::Task<bool> confirmItIsYou(LocalAuthController& auth, QWidget* parent, std::function<void(StepUpSheet&)> opened) {
    if (auth.hasFreshProof()) co_return true;
    bool usePin = false;
    try {
        usePin = co_await auth.signedInUserHasPin();
    } catch (const std::exception&) {
        usePin = false;
    }
    QPointer<QWidget> caller(parent);
    if (parent && !caller) co_return false;
    auto sheet = std::make_unique<StepUpSheet>(auth, usePin, usePin, parent);
    sheet->open();
    if (opened) opened(*sheet);
    int result = sheet->result();
    // Answered already when opened() closed it at once.
    if (sheet->isVisible()) result = co_await qCoro(sheet.get(), &QDialog::finished);
    co_return result == QDialog::Accepted;
}

QCoro::Task<std::optional<std::string>> withStepUp(LocalAuthController& auth, QWidget* parent,
                                                   std::function<QCoro::Task<std::optional<std::string>>()> action,
                                                   std::function<void(StepUpSheet&)> opened) {
    std::optional<std::string> refusal = co_await action();
    if (!refusal || *refusal != sentences::kConfirmItIsYou) co_return refusal;
    QPointer<QWidget> caller(parent);
    const bool confirmed = co_await confirmItIsYou(auth, parent, opened);
    if (!confirmed || (parent && !caller)) co_return refusal;
    co_return co_await action();
}

}  // namespace orvik_app::auth
