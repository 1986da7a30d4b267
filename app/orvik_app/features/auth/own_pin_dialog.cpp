#include "features/auth/own_pin_dialog.hpp"

#include "features/auth/local_auth_controller.hpp"
#include "features/auth/role_label.hpp"
#include "l10n/failure_messages.hpp"
#include "orvik_ui/calm/calm_chip.hpp"
#include "orvik_ui/calm/calm_field.hpp"
#include "orvik_ui/calm/calm_link.hpp"
#include "orvik_ui/calm/calm_pill.hpp"
#include "orvik_ui/compact/pin_pad.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik_app::auth {

namespace calm = orvik_ui::calm;

namespace {

QLabel* ownPinText(const QString& text, const char* key, int pointSize = 0) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(key));
    label->setWordWrap(true);
    if (pointSize > 0) {
        QFont font = label->font();
        font.setPointSize(pointSize);
        font.setWeight(QFont::DemiBold);
        label->setFont(font);
    }
    return label;
}

}  // namespace

OwnPinDialog::OwnPinDialog(OwnPinDialogOptions options, QWidget* parent)
    : QDialog(parent),
      options_(std::move(options)),
      step_(options_.hasPin ? OwnPinStep::current : OwnPinStep::password),
      password_(new calm::OrvikTextController({}, this)),
      pad_(std::make_unique<orvik_ui::compact::OrvikPinPadController>()) {
    setObjectName(QStringLiteral("auth.ownPin.dialog"));
    setWindowTitle(orvik_ui::foundation::l10n(this).ownPinChangeYourPin());
    resize(860, 624);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(28);

    // The left pane: what the steps are, and a way out that changes nothing.
    auto* left = new QWidget;
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(12);
    leftColumn->addWidget(ownPinText(orvik_ui::foundation::l10n(this).ownPinChangeYourPin(), "auth.ownPin.title", 20));
    auto* cancel = new calm::OrvikCalmChip(orvik_ui::foundation::l10n(this).ownPinCancelKeepOld(),
                                           {.onTap = [this] { reject(); }});
    cancel->setObjectName(QStringLiteral("auth.ownPin.cancel"));
    leftColumn->addWidget(cancel, 0, Qt::AlignLeft);
    leftColumn->addWidget(ownPinText(orvik_ui::foundation::l10n(this).ownPinThreeSteps(), "auth.ownPin.steps"));
    leftColumn->addWidget(ownPinText(orvik_ui::foundation::l10n(this).ownPinPickHint(), "auth.ownPin.advice"));
    leftColumn->addStretch(1);
    layout->addWidget(left, 1);
    rebuild();
}

OwnPinDialog::~OwnPinDialog() {
    // The pad talks to its controller as it goes: end it first.
    delete right_;
}

int OwnPinDialog::stepNumber() const {
    switch (step_) {
        case OwnPinStep::password:
        case OwnPinStep::current:
            return 1;
        case OwnPinStep::choose:
            return 2;
        case OwnPinStep::again:
            return 3;
    }
    return 1;
}

void OwnPinDialog::rebuild() {
    auto* right = new QWidget;
    right->setFixedWidth(320);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(ownPinText(options_.personName, "auth.ownPin.person", 14));
    column->addWidget(ownPinText(options_.personLine, "auth.ownPin.personLine"));
    QString title;
    switch (step_) {
        case OwnPinStep::password:
            title = orvik_ui::foundation::l10n(this).ownPinYourPassword();
            break;
        case OwnPinStep::current:
            title = orvik_ui::foundation::l10n(this).ownPinEnterCurrentPin();
            break;
        case OwnPinStep::choose:
            title = orvik_ui::foundation::l10n(this).ownPinChooseNewPin();
            break;
        case OwnPinStep::again:
            title = orvik_ui::foundation::l10n(this).ownPinEnterNewPinAgain();
            break;
    }
    if (step_ == OwnPinStep::password) {
        column->addWidget(ownPinText(title, "auth.ownPin.stepTitle", 14));
        column->addWidget(new calm::OrvikCalmField({.label = orvik_ui::foundation::l10n(this).authEnterYourPassword(),
                                                    .controller = password_,
                                                    .error = passwordRefusal_,
                                                    .password = true,
                                                    .enabled = !busy_,
                                                    .autofocus = true,
                                                    .onSubmitted = [this](const QString&) { checkPassword(); },
                                                    .fieldKey = QStringLiteral("auth.ownPin.password")}));
    } else {
        auto* pad =
            new orvik_ui::compact::OrvikPinPad({.onComplete = [this](const QString& digits) { entered(digits); },
                                                .controller = pad_.get(),
                                                .title = title,
                                                .subtitle = orvik_ui::foundation::l10n(this).kitStepOf(stepNumber(), 3),
                                                .enabled = !busy_,
                                                .fieldKey = QStringLiteral("auth.ownPin"),
                                                .calm = true});
        pad->setObjectName(QStringLiteral("auth.ownPin.pad"));
        column->addWidget(pad);
    }
    column->addStretch(1);
    std::function<void()> next;
    if (!busy_) {
        next = step_ == OwnPinStep::password ? std::function<void()>([this] { checkPassword(); })
                                             : std::function<void()>([this] { pad_->submit(); });
    }
    auto* pill = new calm::OrvikCalmPill(step_ == OwnPinStep::again ? orvik_ui::foundation::l10n(this).kitSave()
                                                                    : orvik_ui::foundation::l10n(this).kitNext(),
                                         {.onPressed = next, .busy = busy_});
    pill->setObjectName(QStringLiteral("auth.ownPin.next"));
    column->addWidget(pill);
    if (options_.hasPin && step_ != OwnPinStep::current) {
        auto* remove = new calm::OrvikCalmLink(
            orvik_ui::foundation::l10n(this).ownPinRemovePin(),
            {.onTap = busy_ ? std::function<void()>() : std::function<void()>([this] { save(std::nullopt); })});
        remove->setObjectName(QStringLiteral("auth.ownPin.remove"));
        column->addWidget(remove, 0, Qt::AlignHCenter);
    }
    if (right_) {
        layout()->removeWidget(right_);
        right_->hide();
        right_->deleteLater();
    }
    right_ = right;
    static_cast<QHBoxLayout*>(layout())->addWidget(right);
    if (isVisible()) right->show();
}

QCoro::Task<void> OwnPinDialog::checkPassword() {
    if (busy_) co_return;
    if (password_->text().isEmpty()) {
        passwordRefusal_ = orvik_ui::foundation::l10n(this).ownPinEnterValueFirst();
        rebuild();
        co_return;
    }
    busy_ = true;
    passwordRefusal_.reset();
    rebuild();
    QPointer<OwnPinDialog> alive(this);
    const std::string typed = password_->text().toStdString();
    const std::optional<std::string> refusal = co_await options_.check(typed);
    if (!alive) co_return;
    busy_ = false;
    if (!refusal) {
        password_->setText({});
        provedAt_ = QDateTime::currentDateTime();
        step_ = OwnPinStep::choose;
    } else {
        passwordRefusal_ = l10n::OrvikFailureMessages::failureMessage(orvik_ui::foundation::l10n(this), *refusal);
    }
    rebuild();
}

QCoro::Task<void> OwnPinDialog::entered(QString digits) {
    if (digits.size() != 4) {
        pad_->reject(orvik_ui::foundation::l10n(this).ownPinEnterAllDigits());
        co_return;
    }
    if (step_ == OwnPinStep::current) {
        busy_ = true;
        QTimer::singleShot(0, this, &OwnPinDialog::rebuild);
        QPointer<OwnPinDialog> alive(this);
        const std::string typed = digits.toStdString();
        const std::optional<std::string> refusal = co_await options_.check(typed);
        if (!alive) co_return;
        busy_ = false;
        if (!refusal) {
            provedAt_ = QDateTime::currentDateTime();
            step_ = OwnPinStep::choose;
            rebuild();
        } else {
            rebuild();
            pad_->reject(l10n::OrvikFailureMessages::failureMessage(orvik_ui::foundation::l10n(this), *refusal));
        }
    } else if (step_ == OwnPinStep::choose) {
        chosenPin_ = digits;
        // Not inside the pad's own completion call: the pad is replaced with the step.
        QTimer::singleShot(0, this, [this] {
            step_ = OwnPinStep::again;
            rebuild();
        });
    } else if (step_ == OwnPinStep::again) {
        if (chosenPin_ && digits == *chosenPin_) {
            co_await save(digits);
            co_return;
        }
        chosenPin_.reset();
        QTimer::singleShot(0, this, [this] {
            step_ = OwnPinStep::choose;
            rebuild();
            pad_->reject(orvik_ui::foundation::l10n(this).kitPinsDifferent());
        });
    }
}

QCoro::Task<void> OwnPinDialog::save(std::optional<QString> pin) {
    if (busy_) co_return;
    busy_ = true;
    QTimer::singleShot(0, this, &OwnPinDialog::rebuild);
    QPointer<OwnPinDialog> alive(this);
    const std::optional<std::string> value = pin ? std::optional(pin->toStdString()) : std::nullopt;
    const std::optional<std::string> refusal = co_await options_.save(value);
    if (!alive) co_return;
    if (!refusal) {
        accept();
        co_return;
    }
    busy_ = false;
    chosenPin_.reset();
    if (step_ == OwnPinStep::again) step_ = OwnPinStep::choose;
    rebuild();
    pad_->reject(l10n::OrvikFailureMessages::failureMessage(orvik_ui::foundation::l10n(this), *refusal));
}

QCoro::Task<std::unique_ptr<OwnPinDialog>> makeChangeOwnPinDialog(LocalAuthController& auth, QWidget* parent) {
    const auto& session = auth.session();
    if (!session || !session->signedIn() || auth.lanClient()) co_return std::unique_ptr<OwnPinDialog>();
    const AppUserEntity person = *session->user;
    bool hasPin = false;
    try {
        hasPin = co_await auth.signedInUserHasPin();
    } catch (const std::exception&) {
        hasPin = false;
    }
    OwnPinDialogOptions options;
    options.personName = QString::fromStdString(person.name());
    options.personLine = authRoleLabel(parent, QString::fromStdString(person.role()));
    options.hasPin = hasPin;
    LocalAuthController* controller = &auth;
    options.check = [controller, hasPin](std::string secret) -> QCoro::Task<std::optional<std::string>> {
        std::optional<std::string> pin;
        std::optional<std::string> password;
        if (hasPin) {
            pin = secret;
        } else {
            password = secret;
        }
        co_return co_await controller->verifyOwnSecret(pin, password);
    };
    const std::string userId = person.id();
    options.save = [controller, userId](std::optional<std::string> pin) -> QCoro::Task<std::optional<std::string>> {
        const std::string id = userId;
        co_return co_await controller->setLocalPin(pin, id);
    };
    co_return std::make_unique<OwnPinDialog>(std::move(options), parent);
}

}  // namespace orvik_app::auth
