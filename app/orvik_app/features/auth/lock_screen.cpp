#include "features/auth/auth_screen_parts.hpp"
#include "features/auth/lock_screen.hpp"

#include "features/auth/auth_sentences.hpp"
#include "features/auth/auth_time_texts.hpp"
#include "features/auth/local_auth_controller.hpp"
#include "features/auth/lock_rules.hpp"
#include "features/auth/role_label.hpp"
#include "features/auth/till_sessions.hpp"
#include "l10n/failure_messages.hpp"
#include "orvik_ui/calm/calm_field.hpp"
#include "orvik_ui/calm/calm_link.hpp"
#include "orvik_ui/calm/calm_note.hpp"
#include "orvik_ui/calm/calm_page.hpp"
#include "orvik_ui/calm/calm_person_card.hpp"
#include "orvik_ui/calm/calm_pill.hpp"
#include "orvik_ui/compact/pin_pad.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik_app::auth {

namespace calm = orvik_ui::calm;

namespace {

QString lockInitials(const QString& name) {
    QString initials;
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        initials += word.at(0).toUpper();
        if (initials.size() == 2) break;
    }
    return initials;
}

calm::OrvikCalmLink* lockLink(const QString& label, const char* key, std::function<void()> onTap) {
    auto* link = new calm::OrvikCalmLink(label, {.onTap = std::move(onTap)});
    link->setObjectName(QString::fromLatin1(key));
    return link;
}

}  // namespace

LockScreen::LockScreen(LocalAuthController& auth, TillSessionsController& till, LockScreenInputs inputs,
                       QWidget* parent)
    : QWidget(parent),
      auth_(auth),
      till_(till),
      inputs_(std::move(inputs)),
      username_(new calm::OrvikTextController({}, this)),
      password_(new calm::OrvikTextController({}, this)),
      search_(new calm::OrvikTextController({}, this)),
      pad_(std::make_unique<orvik_ui::compact::OrvikPinPadController>()),
      stage_(LockStage::pick),
      mode_(LockMode::automatic),
      lockoutTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("lock"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lockoutTimer_->setSingleShot(true);
    connect(lockoutTimer_, &QTimer::timeout, this, [this] {
        const QDateTime at = now();
        std::erase_if(localLockouts_, [&](const auto& entry) { return entry.second.first <= at; });
        rebuild();
    });
    connect(&auth_, &LocalAuthController::sessionChanged, this, &LockScreen::rebuild);
    connect(&auth_, &LocalAuthController::accountsChanged, this, &LockScreen::rebuild);
    connect(&till_, &TillSessionsController::changed, this, &LockScreen::rebuild);
    connect(search_, &calm::OrvikTextController::changed, this, &LockScreen::rebuild);
    if (inputs_.someoneElse) {
        connect(inputs_.someoneElse, &LockSomeoneElse::changed, this, [this](bool value) {
            if (value) someoneElse();
        });
        if (inputs_.someoneElse->value()) someoneElse();
    }
    rebuild();
}

LockScreen::~LockScreen() {
    // The pages' PIN pads talk to the pad controller as they go: end them before it.
    qDeleteAll(findChildren<calm::OrvikCalmPage*>(QString(), Qt::FindDirectChildrenOnly));
}

QDateTime LockScreen::now() const { return inputs_.clock ? inputs_.clock() : QDateTime::currentDateTime(); }

std::optional<QDateTime> LockScreen::lockedUntil(const std::string& key) {
    std::optional<std::string> stored;
    std::optional<std::int64_t> version;
    for (const auto& credential : auth_.credentials()) {
        if (credential.userId() == key) {
            stored = credential.lockedUntil();
            version = credential.version();
        }
    }
    auto local = localLockouts_.find(key);
    // A newer stored row rules over what the screen remembered.
    if (local != localLockouts_.end() && version && *version > local->second.second) {
        localLockouts_.erase(local);
        local = localLockouts_.end();
    }
    const QDateTime at = now();
    const auto until =
        lockLockedUntil(stored, local != localLockouts_.end() ? std::optional(local->second.first) : std::nullopt, at);
    if (until) lockoutTimer_->start(std::max<qint64>(0, at.msecsTo(*until)));
    return until;
}

QString LockScreen::noticeText(const AuthNotice& notice) {
    const QString locale = orvik_ui::foundation::OrvikThemeHost::of(this).localeCode();
    if (notice.message == sentences::kTooManyTries) {
        std::optional<std::string> who = pinTargetId_;
        if (!who) {
            for (const auto& account : lockSwitchAccounts(false, auth_.users(), auth_.credentials())) {
                if (lockTypedMatches(username_->text(), account.user)) who = account.user.id();
            }
        }
        if (who) {
            if (const auto until = lockedUntil(*who)) return lockTryAgainAt(locale, *until);
        }
    }
    return l10n::OrvikFailureMessages::failureMessage(orvik_ui::foundation::l10n(this), notice.message);
}

void LockScreen::rebuild() {
    QString focused;
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focused = focus->objectName();
    QWidget* page = buildPage();
    if (!page) return;  // nothing shown has changed: the widgets keep their state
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

QWidget* LockScreen::buildPage() {
    const bool client = auth_.lanClient();
    const auto accounts = lockSwitchAccounts(client, auth_.users(), auth_.credentials());
    std::map<std::string, int> parked;
    const auto& session = auth_.session();
    for (const auto& entry : till_.parked()) {
        if (session && session->signedIn() && session->user->id() == entry.user.id()) continue;
        parked.emplace(entry.user.id(), 0);
    }
    const auto roleLabel = [this](const std::string& role) {
        return authRoleLabel(this, QString::fromStdString(role));
    };
    const std::vector<LockPerson> people =
        lockOrdered(lockPeople(accounts, parked, auth_.credentials(),
                               inputs_.onShiftUserIds ? inputs_.onShiftUserIds() : std::set<std::string>(), roleLabel));
    const std::optional<std::string> lastId = inputs_.lastLocalUserId ? inputs_.lastLocalUserId() : std::nullopt;
    const auto preIndex = lockPreselected(people, lastId, chosenId_, someoneElse_);
    const LockPerson* person = preIndex ? &people[*preIndex] : nullptr;
    preselectedId_ = person ? std::optional(person->account.user.id()) : std::nullopt;
    const bool hasLocalAccounts = !localAccounts(auth_.users(), auth_.credentials()).empty();

    // Once per screen: offer the last person's identifier.
    if (!client && !prefilled_ && auth_.accountsLoaded()) {
        prefilled_ = true;
        if (lastId && username_->text().isEmpty()) {
            for (const auto& user : localAccounts(auth_.users(), auth_.credentials())) {
                if (user.id() == *lastId) username_->setText(lockIdentifierFor(user));
            }
        }
    }

    stage_ = lockStage({.client = client,
                        .hasLocalAccounts = hasLocalAccounts,
                        .recoveryApprovalHeld = false,
                        .mode = mode_,
                        .hasPeople = !people.empty(),
                        .preselectedHasPin = person ? std::optional(person->account.hasPin) : std::nullopt});
    pinEntry_ = stage_ == LockStage::pin || (stage_ == LockStage::client && hubPin_);
    pinTargetId_.reset();
    if (stage_ == LockStage::pin) {
        pinTargetId_ = person->account.user.id();
        const QString identifier = lockIdentifierFor(person->account.user);
        if (username_->text() != identifier) username_->setText(identifier);
    }
    std::optional<AuthNotice> notice = actionNotice_;
    if (!notice && session && session->notice) notice = session->notice;
    if (notice && notice->message == kSignInToOpen) notice.reset();

    // What the page shows; an unchanged page is kept as it is (a pad keeps its refusal, a field
    // its cursor).
    {
        const auto& host = orvik_ui::foundation::OrvikThemeHost::of(this);
        QStringList parts{QString::number(static_cast<int>(stage_)),
                          host.localeCode(),
                          host.dark() ? "d" : "l",
                          busy_ ? "busy" : "idle",
                          hubPin_ ? "hubPin" : "",
                          search_->text(),
                          preselectedId_ ? QString::fromStdString(*preselectedId_) : QString(),
                          chosenId_ ? QString::fromStdString(*chosenId_) : QString(),
                          notice ? noticeText(*notice) : QString(),
                          actionNotice_ ? QString::fromStdString(actionNotice_->message) : QString()};
        if (pinTargetId_) {
            const auto locked = lockedUntil(*pinTargetId_);
            parts << (locked ? locked->toString(Qt::ISODate) : QString());
        }
        for (const auto& p : people) {
            parts << QString::fromStdString(p.account.user.id() + "/" + p.account.user.name()) + p.roleLabel +
                         (p.account.hasPin ? "+" : "-") + (p.parkedHere() ? "p" : "") + (p.onShift ? "s" : "");
        }
        const QString signature = parts.join(QLatin1Char('\x1f'));
        if (page_ && signature == signature_) return nullptr;
        signature_ = signature;
    }
    auto noticeNote = [&](const char* key) -> QWidget* {
        if (!notice) return nullptr;
        auto* note = new calm::OrvikCalmNote(noticeText(*notice), notice->tone == AuthTone::error
                                                                      ? calm::OrvikCalmNoteTone::error
                                                                      : calm::OrvikCalmNoteTone::info);
        note->setObjectName(QString::fromLatin1(key));
        return note;
    };
    auto notYouLink = [&]() -> QWidget* {
        if (people.size() < 2) return nullptr;
        return lockLink(orvik_ui::foundation::l10n(this).lockNotYou(), "lock.notYou",
                        busy_ ? std::function<void()>() : std::function<void()>([this] { notYou(); }));
    };
    auto cloudLink = [&]() {
        return lockLink(orvik_ui::foundation::l10n(this).lockSwitchWorkspace(), "lock.cloudReactivation",
                        [this] { returnToCloud(); });
    };
    auto credentialFields = [&](bool withPassword) {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(14);
        layout->addWidget(new calm::OrvikCalmField({.label = orvik_ui::foundation::l10n(this).lockUsernameOrEmail(),
                                                    .controller = username_,
                                                    .fieldKey = QStringLiteral("lock.username")}));
        if (withPassword) {
            layout->addWidget(new calm::OrvikCalmField({.label = orvik_ui::foundation::l10n(this).authPassword(),
                                                        .controller = password_,
                                                        .password = true,
                                                        .autofocus = !username_->text().isEmpty(),
                                                        .onSubmitted = [this](const QString&) { submit(std::nullopt); },
                                                        .fieldKey = QStringLiteral("lock.password")}));
        }
        return column;
    };
    auto signInPill = [&]() {
        auto* pill = new calm::OrvikCalmPill(
            orvik_ui::foundation::l10n(this).lockSignIn(),
            {.onPressed = busy_ ? std::function<void()>() : std::function<void()>([this] { submit(std::nullopt); }),
             .busy = busy_});
        pill->setObjectName(QStringLiteral("lock.submit"));
        return pill;
    };
    auto pinPad = [&](const std::optional<QDateTime>& locked) {
        auto* pad = new orvik_ui::compact::OrvikPinPad({.onComplete = [this](const QString& pin) { submit(pin); },
                                                        .controller = pad_.get(),
                                                        .enabled = !busy_ && !locked,
                                                        .fieldKey = QStringLiteral("lock.pin"),
                                                        .calm = true});
        pad->setObjectName(QStringLiteral("lock.pinPad"));
        return authScreenCentred(pad);
    };

    calm::OrvikCalmPageOptions options;
    switch (stage_) {
        case LockStage::noAccounts: {
            options.tone = calm::OrvikCalmTone::sand;
            options.title = orvik_ui::foundation::l10n(this).authNotice5();
            options.subtitle = orvik_ui::foundation::l10n(this).lockSetUpThisDevice();
            if (QWidget* note = noticeNote("lock.notice")) options.children.push_back(note);
            auto* pill = new calm::OrvikCalmPill(orvik_ui::foundation::l10n(this).authSignInWithCloudAgain(),
                                                 {.onPressed = [this] { returnToCloud(); }, .maxWidth = 440});
            pill->setObjectName(QStringLiteral("lock.cloudReactivation"));
            options.primary = pill;
            break;
        }
        case LockStage::recovery:
        case LockStage::client: {
            options.tone = calm::OrvikCalmTone::stone;
            options.contentWidth = 600;
            options.title = hubPin_ ? orvik_ui::foundation::l10n(this).kitEnterYourPin()
                                    : orvik_ui::foundation::l10n(this).lockSignInWithPassword();
            options.children.push_back(credentialFields(!hubPin_));
            if (hubPin_) options.children.push_back(pinPad(std::nullopt));
            if (QWidget* note = noticeNote("lock.notice")) options.children.push_back(note);
            if (!hubPin_) options.primary = signInPill();
            options.below = {lockLink(hubPin_ ? orvik_ui::foundation::l10n(this).lockUsePasswordInstead()
                                              : orvik_ui::foundation::l10n(this).lockUsePinInstead(),
                                      "lock.usePin", [this] {
                                          hubPin_ = !hubPin_;
                                          password_->setText({});
                                          QTimer::singleShot(0, this, &LockScreen::rebuild);
                                      })};
            break;
        }
        case LockStage::password: {
            options.tone = calm::OrvikCalmTone::stone;
            options.contentWidth = 600;
            options.title = orvik_ui::foundation::l10n(this).lockSignInWithPassword();
            options.belowTop = notYouLink();
            options.children.push_back(credentialFields(true));
            if (QWidget* note = noticeNote("lock.notice")) options.children.push_back(note);
            options.primary = signInPill();
            const bool anyPin =
                std::any_of(people.begin(), people.end(), [](const LockPerson& p) { return p.account.hasPin; });
            std::vector<QWidget*> links;
            if ((person && person->account.hasPin) || (people.size() >= 2 && anyPin)) {
                links.push_back(
                    lockLink(orvik_ui::foundation::l10n(this).lockUsePinInstead(), "lock.usePin",
                             busy_ ? std::function<void()>() : std::function<void()>([this] { useAPin(); })));
            }
            links.push_back(cloudLink());
            options.below = {new calm::OrvikCalmLinkRow(links)};
            break;
        }
        case LockStage::pin: {
            const AppUserEntity& user = person->account.user;
            const auto locked = lockedUntil(user.id());
            options.tone = calm::OrvikCalmTone::celadon;
            options.contentWidth = 600;
            options.title =
                orvik_ui::foundation::l10n(this).lockHiPrefix() + authFirstName(QString::fromStdString(user.name()));
            options.subtitle = person->roleLabel;
            options.belowTop = notYouLink();
            options.children.push_back(pinPad(locked));
            if (locked) {
                auto* note = new calm::OrvikCalmNote(
                    lockTryAgainAt(orvik_ui::foundation::OrvikThemeHost::of(this).localeCode(), *locked),
                    calm::OrvikCalmNoteTone::error);
                note->setObjectName(QStringLiteral("lock.locked"));
                options.children.push_back(note);
            }
            if (actionNotice_) {
                auto* note =
                    new calm::OrvikCalmNote(l10n::OrvikFailureMessages::failureMessage(orvik_ui::foundation::l10n(this),
                                                                                       actionNotice_->message),
                                            actionNotice_->tone == AuthTone::error ? calm::OrvikCalmNoteTone::error
                                                                                   : calm::OrvikCalmNoteTone::info);
                note->setObjectName(QStringLiteral("lock.notice"));
                options.children.push_back(note);
            }
            options.below = {
                lockLink(orvik_ui::foundation::l10n(this).lockUsePasswordInstead(), "lock.usePin",
                         busy_ ? std::function<void()>() : std::function<void()>([this] { usePassword(true); }))};
            break;
        }
        case LockStage::pick: {
            options.tone = calm::OrvikCalmTone::sage;
            const bool many = people.size() >= 5;
            options.contentWidth = many ? 1120 : 1040;
            options.title = orvik_ui::foundation::l10n(this).lockWhoIsSelling();
            options.subtitle = many ? orvik_ui::foundation::l10n(this).lockTapYourName()
                                    : orvik_ui::foundation::l10n(this).lockTapYourNameEachSale();
            std::vector<const LockPerson*> shown;
            const QString query = search_->text().trimmed().toLower();
            for (const auto& p : people) {
                if (!many || query.isEmpty() ||
                    QString::fromStdString(p.account.user.name()).toLower().contains(query) ||
                    p.roleLabel.toLower().contains(query)) {
                    shown.push_back(&p);
                }
            }
            if (many) {
                options.children.push_back(new calm::OrvikCalmField(
                    {.label = orvik_ui::foundation::l10n(this).lockSearchStaff(qint64(people.size())),
                     .controller = search_,
                     .fieldKey = QStringLiteral("lock.search")}));
            }
            const bool dark = orvik_ui::foundation::OrvikThemeHost::of(this).dark();
            if (shown.empty()) {
                options.children.push_back(
                    authScreenText(orvik_ui::foundation::l10n(this).lockNobodyByThatName(), "lock.nobody"));
            } else {
                auto* cards = new QWidget;
                auto* row = new QHBoxLayout(cards);
                row->setContentsMargins(0, 0, 0, 0);
                row->setSpacing(16);
                for (const LockPerson* p : shown) {
                    const AppUserEntity& user = p->account.user;
                    std::optional<QString> note;
                    if (p->parkedHere()) {
                        note = orvik_ui::foundation::l10n(this).lockSignedIn();
                    } else if (p->onShift) {
                        note = orvik_ui::foundation::l10n(this).lockOnShift();
                    }
                    const std::string id = user.id();
                    const bool hasPin = p->account.hasPin;
                    auto* card = new calm::OrvikCalmPersonCard(
                        {.name = QString::fromStdString(user.name()),
                         .initials = lockInitials(QString::fromStdString(user.name())),
                         .subtitle = p->roleLabel,
                         .note = note,
                         .selected = chosenId_.has_value() && preselectedId_ == id,
                         .avatarColor = lockPastel(id, dark),
                         .onTap = busy_ ? std::function<void()>()
                                        : std::function<void()>([this, id, hasPin] { choose(id, hasPin); })});
                    card->setObjectName(QStringLiteral("lock.parked.") + QString::fromStdString(id));
                    card->setFixedWidth(many ? 236 : 220);
                    row->addWidget(card);
                }
                if (many) {
                    auto* strip = new QScrollArea;
                    strip->setObjectName(QStringLiteral("lock.parked"));
                    strip->setWidget(cards);
                    strip->setWidgetResizable(false);
                    strip->setFrameShape(QFrame::NoFrame);
                    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                    strip->setMinimumHeight(cards->sizeHint().height() + 8);
                    options.children.push_back(strip);
                    options.children.push_back(authScreenText(
                        orvik_ui::foundation::l10n(this).lockPeopleCount(qint64(shown.size())), "lock.count"));
                } else {
                    options.children.push_back(cards);
                }
            }
            if (QWidget* note = noticeNote("lock.notice")) options.children.push_back(note);
            options.below = {new calm::OrvikCalmLinkRow(
                {lockLink(orvik_ui::foundation::l10n(this).lockUsePasswordInstead(), "lock.usePin",
                          busy_ ? std::function<void()>() : std::function<void()>([this] { usePassword(false); })),
                 cloudLink()})};
            break;
        }
    }
    return new calm::OrvikCalmPage(std::move(options), this);
}

QCoro::Task<void> LockScreen::submit(std::optional<QString> pin) {
    if (busy_) co_return;
    if (!pinEntry_ && password_->text().isEmpty()) co_return;
    const bool client = auth_.lanClient();
    std::optional<std::string> key;
    if (pinEntry_) {
        key = client ? "hub:" + username_->text().trimmed().toLower().toStdString() : pinTargetId_.value_or("");
    }
    std::int64_t version = 0;
    if (key && !client) {
        for (const auto& credential : auth_.credentials()) {
            if (credential.userId() == *key) version = credential.version();
        }
    }
    busy_ = true;
    actionNotice_.reset();
    QTimer::singleShot(0, this, &LockScreen::rebuild);
    SignInRequest request;
    if (!pinEntry_) request.password = password_->text().toStdString();
    if (key && !client) request.userId = *key;
    request.username = username_->text().toStdString();
    if (pinEntry_ && pin) request.pin = pin->toStdString();
    const bool withPin = pinEntry_;
    QPointer<LockScreen> alive(this);
    co_await auth_.signIn(std::move(request));
    if (!alive) co_return;
    busy_ = false;
    password_->setText({});
    const auto& session = auth_.session();
    if (withPin && !(session && session->signedIn())) {
        const std::optional<AuthNotice> notice = session ? session->notice : std::nullopt;
        const bool lockedOut = notice && notice->message == sentences::kTooManyTries;
        if (lockedOut && key) localLockouts_[*key] = {now().addSecs(900), version};
        std::optional<QString> message;
        if (!lockedOut && notice && notice->tone == AuthTone::error) {
            message = l10n::OrvikFailureMessages::failureMessage(orvik_ui::foundation::l10n(this), notice->message);
        }
        rebuild();
        pad_->reject(message);
        co_return;
    }
    rebuild();
}

void LockScreen::choose(const std::string& userId, bool hasPin) {
    if (busy_) return;
    for (const auto& user : auth_.users()) {
        if (user.id() == userId) username_->setText(lockIdentifierFor(user));
    }
    pinEntry_ = hasPin;
    password_->setText({});
    pad_->clear();
    chosenId_ = userId;
    someoneElse_ = false;
    mode_ = LockMode::automatic;
    QTimer::singleShot(0, this, &LockScreen::rebuild);
}

void LockScreen::notYou() {
    if (busy_) return;
    mode_ = LockMode::pick;
    chosenId_.reset();
    someoneElse_ = true;
    username_->setText({});
    password_->setText({});
    pad_->clear();
    QTimer::singleShot(0, this, &LockScreen::rebuild);
}

void LockScreen::useAPin() {
    if (busy_) return;
    std::optional<LockSwitchAccount> target;
    bool typedMatch = false;
    for (const auto& account : lockSwitchAccounts(false, auth_.users(), auth_.credentials())) {
        if (lockTypedMatches(username_->text(), account.user)) {
            target = account;
            typedMatch = true;
        }
    }
    if (!target && preselectedId_) {
        for (const auto& account : lockSwitchAccounts(false, auth_.users(), auth_.credentials())) {
            if (account.user.id() == *preselectedId_) target = account;
        }
    }
    if (typedMatch) {
        chosenId_ = target->user.id();
        someoneElse_ = false;
    }
    mode_ = target && target->hasPin ? LockMode::automatic : LockMode::pick;
    password_->setText({});
    pad_->clear();
    QTimer::singleShot(0, this, &LockScreen::rebuild);
}

void LockScreen::usePassword(bool withPerson) {
    if (busy_) return;
    mode_ = LockMode::password;
    password_->setText({});
    if (withPerson && preselectedId_ && username_->text().isEmpty()) {
        for (const auto& user : auth_.users()) {
            if (user.id() == *preselectedId_) username_->setText(lockIdentifierFor(user));
        }
    }
    pad_->clear();
    QTimer::singleShot(0, this, [this] {
        rebuild();
        if (auto* field = page_ ? page_->findChild<QWidget*>(QStringLiteral("lock.password")) : nullptr)
            field->setFocus();
    });
}

void LockScreen::someoneElse() {
    mode_ = LockMode::password;
    someoneElse_ = true;
    chosenId_.reset();
    prefilled_ = true;
    username_->setText({});
    password_->setText({});
    QTimer::singleShot(0, this, [this] {
        if (inputs_.someoneElse) inputs_.someoneElse->clear();
        rebuild();
    });
}

QCoro::Task<void> LockScreen::returnToCloud() {
    if (!inputs_.returnToCloud) co_return;
    QPointer<LockScreen> alive(this);
    std::string failure;
    try {
        co_await inputs_.returnToCloud();
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!alive) co_return;
    actionNotice_ = AuthNotice{AuthTone::error, "Could not return to cloud activation: " + failure};
    rebuild();
}

}  // namespace orvik_app::auth
