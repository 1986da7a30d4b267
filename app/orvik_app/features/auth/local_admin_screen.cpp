#include "features/auth/auth_screen_parts.hpp"
#include "features/auth/local_admin_screen.hpp"

#include "orvik_ui/calm/calm_link.hpp"
#include "orvik_ui/calm/calm_note.hpp"
#include "orvik_ui/calm/calm_page.hpp"
#include "orvik_ui/calm/calm_pill.hpp"
#include "orvik_ui/compact/pin_pad.hpp"
#include "features/auth/account_lists.hpp"
#include "features/auth/local_admin_rules.hpp"
#include "features/auth/local_auth_controller.hpp"
#include "features/auth/role_label.hpp"
#include "l10n/failure_messages.hpp"
#include "orvik_ui/calm/calm_field.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/motion/shake.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik_app::auth {

namespace calm = orvik_ui::calm;

namespace {

constexpr const char* kLocalAdminReady = "Local admin is ready. Sign in as %1 to continue.";

QWidget* localAdminColumn(std::vector<QWidget*> children, int gap) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);
    for (QWidget* child : children) layout->addWidget(child);
    return column;
}

}  // namespace

LocalAdminScreen::LocalAdminScreen(LocalAuthController& auth, LocalAdminFlows flows, QWidget* parent)
    : QWidget(parent),
      auth_(auth),
      flows_(std::move(flows)),
      password_(new calm::OrvikTextController({}, this)),
      confirmation_(new calm::OrvikTextController({}, this)),
      shake_(std::make_unique<orvik_ui::motion::OrvikShakeController>()),
      pad_(std::make_unique<orvik_ui::compact::OrvikPinPadController>()) {
    setObjectName(QStringLiteral("localAdmin"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&auth_, &LocalAuthController::sessionChanged, this, &LocalAdminScreen::rebuild);
    connect(&auth_, &LocalAuthController::accountsChanged, this, &LocalAdminScreen::rebuild);
    // Typing in either field clears the notice.
    for (auto* field : {password_, confirmation_}) {
        connect(field, &calm::OrvikTextController::changed, this, [this] {
            if (notice_) setNotice(std::nullopt);
        });
    }
    rebuild();
}

LocalAdminScreen::~LocalAdminScreen() {
    // The pages' PIN pads talk to the pad controller as they go: end them before it.
    qDeleteAll(findChildren<calm::OrvikCalmPage*>(QString(), Qt::FindDirectChildrenOnly));
}

void LocalAdminScreen::setNotice(std::optional<AuthNotice> notice) {
    if (notice == notice_) return;
    notice_ = std::move(notice);
    rebuild();
}

QWidget* LocalAdminScreen::noticeNote(const std::optional<AuthNotice>& notice) {
    if (!notice) return nullptr;
    QString text;
    static const QRegularExpression ready(QStringLiteral("^Local admin is ready\\. Sign in as (.*) to continue\\.$"));
    const auto match = ready.match(QString::fromStdString(notice->message));
    if (match.hasMatch()) {
        text = orvik_ui::foundation::l10n(this).localAdminReady(match.captured(1));
    } else {
        text = l10n::OrvikFailureMessages::failureMessage(orvik_ui::foundation::l10n(this), notice->message);
    }
    auto* note = new calm::OrvikCalmNote(
        text, notice->tone == AuthTone::error ? calm::OrvikCalmNoteTone::error : calm::OrvikCalmNoteTone::info);
    note->setObjectName(QStringLiteral("localAdmin.notice"));
    return note;
}

void LocalAdminScreen::rebuild() {
    // The focused field keeps its focus across the rebuild.
    QString focused;
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focused = focus->objectName();

    const auto& session = auth_.session();
    const std::optional<AppUserEntity> signedIn =
        session && session->signedIn() ? session->user : std::optional<AppUserEntity>();
    const std::optional<AppUserEntity> target = localCredentialSetupTarget(signedIn, auth_.users());
    const auto credential = target ? credentialOf(auth_.credentials(), target->id()) : std::nullopt;
    // Stays set once seen: saving the password mid-way must not end the PIN steps.
    firstSetup_ = firstSetup_ || (auth_.accountsLoaded() && isFirstLocalSetup(target, credential));
    const bool firstSetup = firstSetup_;
    const bool replacing = !firstSetup && session && session->forceChange;

    calm::OrvikCalmPageOptions options;
    options.tone = step_ == LocalAdminStep::password ? calm::OrvikCalmTone::celadon : calm::OrvikCalmTone::mist;
    if (firstSetup) {
        options.stepCount = 6;
        options.stepIndex = static_cast<int>(step_);
    }
    if (step_ != LocalAdminStep::password && !busy_) {
        auto* back = new calm::OrvikCalmLink(orvik_ui::foundation::l10n(this).kitBack(), {.onTap = [this] {
                                                 if (step_ == LocalAdminStep::confirm) {
                                                     chosenPin_.reset();
                                                     step_ = LocalAdminStep::pin;
                                                 } else {
                                                     step_ = LocalAdminStep::password;
                                                 }
                                                 notice_.reset();
                                                 QTimer::singleShot(0, this, &LocalAdminScreen::rebuild);
                                             }});
        back->setObjectName(QStringLiteral("localAdmin.back"));
        options.belowTop = back;
    }

    if (step_ == LocalAdminStep::password) {
        options.title = replacing ? orvik_ui::foundation::l10n(this).localAdminReplaceTemporaryPassword()
                                  : orvik_ui::foundation::l10n(this).localAdminCreateFirstAdmin();
        if (target) {
            const QString name = QString::fromStdString(target->name());
            options.subtitle = replacing ? orvik_ui::foundation::l10n(this).localAdminReplacingFor(
                                               name, QString::fromStdString(target->email()))
                                         : orvik_ui::foundation::l10n(this).localAdminFirstAdminFor(
                                               name, authRoleLabel(this, QString::fromStdString(target->role())));
        }
        if (firstSetup) {
            auto* distinction = new calm::OrvikCalmNote(orvik_ui::foundation::l10n(this).localAdminCloudOwnsBusiness(),
                                                        calm::OrvikCalmNoteTone::info);
            distinction->setObjectName(QStringLiteral("localAdmin.cloudDistinction"));
            options.children.push_back(distinction);
        }
        auto* passwordField = new calm::OrvikCalmField({.label = orvik_ui::foundation::l10n(this).authPassword(),
                                                        .controller = password_,
                                                        .password = true,
                                                        .autofocus = true,
                                                        .fieldKey = QStringLiteral("localAdmin.password")});
        calm::OrvikCalmFieldOptions confirmOptions{
            .label = orvik_ui::foundation::l10n(this).localAdminConfirmPassword(),
            .controller = confirmation_,
            .password = true,
            .fieldKey = QStringLiteral("localAdmin.confirmation")};
        if (firstSetup) confirmOptions.onSubmitted = [this](const QString&) { continueToPin(); };
        auto* confirmField = new calm::OrvikCalmField(std::move(confirmOptions));
        options.children.push_back(
            new orvik_ui::motion::OrvikShake(shake_.get(), localAdminColumn({passwordField, confirmField}, 14)));
        std::optional<AuthNotice> shown = notice_;
        if (!shown && !target) shown = AuthNotice{AuthTone::error, kNoOwnerOrAdmin};
        if (QWidget* note = noticeNote(shown)) options.children.push_back(note);

        calm::OrvikCalmPill* primary = nullptr;
        if (firstSetup) {
            primary = new calm::OrvikCalmPill(
                orvik_ui::foundation::l10n(this).localAdminContinue(),
                {.onPressed = busy_ ? std::function<void()>() : std::function<void()>([this] { continueToPin(); })});
            primary->setObjectName(QStringLiteral("localAdmin.next"));
        } else {
            std::function<void()> save;
            if (!busy_ && target) save = [this] { submit(std::nullopt); };
            primary = new calm::OrvikCalmPill(orvik_ui::foundation::l10n(this).localAdminSavePassword(),
                                              {.onPressed = save, .busy = busy_});
            primary->setObjectName(QStringLiteral("localAdmin.save"));
        }
        options.primary = primary;
        auto* cloud = new calm::OrvikCalmLink(
            orvik_ui::foundation::l10n(this).authSignInWithCloudAgain(), {.onTap = [this] {
                runFlow(flows_.returnToCloud, QStringLiteral("Could not return to cloud activation: "));
            }});
        cloud->setObjectName(QStringLiteral("localAdmin.cloudReactivation"));
        std::function<void()> reset;
        if (!busy_) reset = [this] { runFlow(flows_.resetApp, QStringLiteral("Could not reset this app: ")); };
        auto* resetLink = new calm::OrvikCalmLink(orvik_ui::foundation::l10n(this).localAdminResetAndStartOver(),
                                                  {.onTap = reset, .danger = true});
        resetLink->setObjectName(QStringLiteral("localAdmin.resetApp"));
        options.below = {new calm::OrvikCalmLinkRow({cloud, resetLink})};
    } else if (step_ == LocalAdminStep::pin) {
        options.title = orvik_ui::foundation::l10n(this).kitChooseFourDigitPin();
        options.subtitle = orvik_ui::foundation::l10n(this).localAdminPinUnlocks();
        auto* padWidget =
            new orvik_ui::compact::OrvikPinPad({.onComplete = [this](const QString& pin) { pinChosen(pin); },
                                                .controller = pad_.get(),
                                                .enabled = !busy_,
                                                .fieldKey = QStringLiteral("localAdmin.pin"),
                                                .calm = true});
        padWidget->setObjectName(QStringLiteral("localAdmin.pinPad"));
        options.children.push_back(authScreenCentred(padWidget));
        options.children.push_back(
            authScreenText(orvik_ui::foundation::l10n(this).localAdminPinHint(), "localAdmin.pin.hint"));
        if (QWidget* note = noticeNote(notice_)) options.children.push_back(note);
        std::function<void()> skip;
        if (!busy_ && target) skip = [this] { submit(std::nullopt); };
        auto* skipLink =
            new calm::OrvikCalmLink(orvik_ui::foundation::l10n(this).localAdminSkipForNow(), {.onTap = skip});
        skipLink->setObjectName(QStringLiteral("localAdmin.pin.skip"));
        options.below = {skipLink};
    } else {
        options.title = orvik_ui::foundation::l10n(this).localAdminTypeItOnceMore();
        options.subtitle = orvik_ui::foundation::l10n(this).localAdminPasswordResetsPin();
        auto* padWidget =
            new orvik_ui::compact::OrvikPinPad({.onComplete = [this](const QString& pin) { pinConfirmed(pin); },
                                                .controller = pad_.get(),
                                                .enabled = !busy_ && target.has_value(),
                                                .fieldKey = QStringLiteral("localAdmin.pin"),
                                                .calm = true});
        padWidget->setObjectName(QStringLiteral("localAdmin.pinPad.confirm"));
        options.children.push_back(authScreenCentred(padWidget));
        if (chosenPin_ && isWeakPin(*chosenPin_)) {
            auto* weak = new calm::OrvikCalmNote(orvik_ui::foundation::l10n(this).localAdminEasyPin(),
                                                 calm::OrvikCalmNoteTone::wait);
            weak->setObjectName(QStringLiteral("localAdmin.pin.weak"));
            options.children.push_back(weak);
        }
        if (QWidget* note = noticeNote(notice_)) options.children.push_back(note);
        options.below = {authScreenText(orvik_ui::foundation::l10n(this).localAdminNextHint(), "localAdmin.nextHint")};
    }

    auto* page = new calm::OrvikCalmPage(std::move(options), this);
    if (page_) {
        layout()->removeWidget(page_);
        page_->hide();
        page_->deleteLater();
    }
    page_ = page;
    layout()->addWidget(page);
    if (isVisible()) page->show();
    if (!focused.isEmpty()) {
        if (auto* again = page->findChild<QWidget*>(focused)) {
            again->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(again)) edit->end(false);
        }
    }
}

void LocalAdminScreen::continueToPin() {
    const auto& session = auth_.session();
    const auto target = localCredentialSetupTarget(
        session && session->signedIn() ? session->user : std::optional<AppUserEntity>(), auth_.users());
    if (busy_ || !target) return;
    if (auto complaint = localAdminPasswordComplaint(password_->text(), confirmation_->text())) {
        shake_->shake();
        setNotice(AuthNotice{AuthTone::error, *complaint});
        return;
    }
    notice_.reset();
    chosenPin_.reset();
    step_ = LocalAdminStep::pin;
    rebuild();
}

void LocalAdminScreen::pinChosen(const QString& pin) {
    chosenPin_ = pin;
    notice_.reset();
    step_ = LocalAdminStep::confirm;
    // Not inside the pad's own completion call: the pad is replaced.
    QTimer::singleShot(0, this, &LocalAdminScreen::rebuild);
}

void LocalAdminScreen::pinConfirmed(const QString& pin) {
    if (chosenPin_ && pin == *chosenPin_) {
        submit(pin);
        return;
    }
    chosenPin_.reset();
    step_ = LocalAdminStep::pin;
    QTimer::singleShot(0, this, [this] {
        rebuild();
        pad_->reject(orvik_ui::foundation::l10n(this).kitPinsDifferent());
    });
}

QCoro::Task<void> LocalAdminScreen::submit(std::optional<QString> pin) {
    if (busy_) co_return;
    const auto& session = auth_.session();
    const auto target = localCredentialSetupTarget(
        session && session->signedIn() ? session->user : std::optional<AppUserEntity>(), auth_.users());
    if (!target) co_return;
    if (auto complaint = localAdminPasswordComplaint(password_->text(), confirmation_->text())) {
        shake_->shake();
        step_ = LocalAdminStep::password;
        setNotice(AuthNotice{AuthTone::error, *complaint});
        co_return;
    }
    busy_ = true;
    notice_.reset();
    QTimer::singleShot(0, this, &LocalAdminScreen::rebuild);
    QPointer<LocalAdminScreen> alive(this);
    const std::string password = password_->text().toStdString();
    const std::string userId = target->id();
    const std::string email = target->email();
    const std::optional<std::string> passwordResult = co_await auth_.setLocalPassword(password, userId);
    std::optional<std::string> pinResult;
    if (!passwordResult && pin) {
        const std::optional<std::string> typed = pin->toStdString();
        pinResult = co_await auth_.setLocalPin(typed, userId);
    }
    if (!alive) co_return;
    busy_ = false;
    if (passwordResult) {
        notice_ = AuthNotice{AuthTone::error, *passwordResult};
        step_ = LocalAdminStep::password;
    } else if (!pinResult) {
        notice_ = AuthNotice{AuthTone::info,
                             QString::fromLatin1(kLocalAdminReady).arg(QString::fromStdString(email)).toStdString()};
    } else {
        notice_ = AuthNotice{AuthTone::error, *pinResult};
        chosenPin_.reset();
        step_ = LocalAdminStep::pin;
    }
    rebuild();
}

QCoro::Task<void> LocalAdminScreen::runFlow(std::function<QCoro::Task<void>()> flow, QString failurePrefix) {
    if (!flow) co_return;
    QPointer<LocalAdminScreen> alive(this);
    std::string failure;
    try {
        co_await flow();
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (alive) setNotice(AuthNotice{AuthTone::error, failurePrefix.toStdString() + failure});
}

}  // namespace orvik_app::auth
