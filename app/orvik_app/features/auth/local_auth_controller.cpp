#include "features/auth/local_auth_controller.hpp"

#include "features/auth/auth_sentences.hpp"
#include "features/auth/pending_cloud_authentication.hpp"
#include "features/auth/sign_in_refusal.hpp"
#include "features/auth/till_sessions.hpp"
#include "orvik_bridge/api/domain/sign_in.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_domain/auth/local_sign_in.hpp"
#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_native/workspace/subscription.hpp"

#include <QDebug>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace orvik_app::auth {

namespace core = orvik_bridge::api::domain;
namespace domain = orvik_domain::auth;
using orvik_native::workspace::WriteWiring;

namespace {

bool authSameUser(const std::optional<AppUserEntity>& a, const std::optional<AppUserEntity>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->id() == b->id();
}

bool authIsPrivileged(const std::string& role) { return role == "owner" || role == "admin"; }

// Hashing runs scrypt (tens of milliseconds): keep it off the event loop.
QCoro::Task<std::string> authHashOnWorker(std::string secret) {
    const std::string salt = newCredentialSalt();
    // A named local: GCC 12 mishandles a lambda temporary inside co_await.
    auto hash = [secret = std::move(secret), salt]() { return core::domain_hash_local_secret(secret, salt); };
    co_return co_await orvik_native::bridge::onBridge(std::move(hash));
}

QCoro::Task<bool> authVerifyOnWorker(std::string secret, std::string stored) {
    auto verify = [secret = std::move(secret), stored = std::move(stored)]() {
        return core::domain_verify_local_secret(secret, stored);
    };
    co_return co_await orvik_native::bridge::onBridge(std::move(verify));
}

std::vector<domain::LocalSignInAccount> authAccountsOf(const std::vector<AppUserEntity>& users) {
    std::vector<domain::LocalSignInAccount> accounts;
    accounts.reserve(users.size());
    for (const auto& user : users) accounts.push_back(localSignInAccount(user));
    return accounts;
}

std::vector<domain::LocalCredentialSummary> authSummariesOf(const std::vector<LocalCredentialEntity>& credentials) {
    std::vector<domain::LocalCredentialSummary> summaries;
    summaries.reserve(credentials.size());
    for (const auto& credential : credentials) summaries.push_back(localCredentialSummary(credential));
    return summaries;
}

const AppUserEntity* authUserById(const std::vector<AppUserEntity>& users, const std::string& id) {
    for (const auto& user : users) {
        if (user.id() == id) return &user;
    }
    return nullptr;
}

// Built outside the coroutines: GCC 12 miscompiles braced map initialisers inside them.
AuditMetadata authSignInMetadata(const std::string& method, const std::optional<std::string>& reason) {
    AuditMetadata metadata;
    metadata.emplace("method", method);
    if (reason) metadata.emplace("reason", *reason);
    return metadata;
}

// The credential rows a write leaves. Built outside the coroutines: GCC 12 mishandles braced
// temporaries inside them.
using AuthOptText = std::optional<std::string>;
using orvik_native::codec::Value;

LocalCredentialEntity authAfterAttempt(const LocalCredentialEntity& credential,
                                       const domain::LocalSignInOutcome& outcome, const std::string& stamp) {
    return credential.copyWith(
        {.updatedAt = stamp,
         .version = credential.version() + 1,
         .disabledAt = outcome.accepted ? Value<AuthOptText>(std::nullopt) : Value<AuthOptText>::absent(),
         .lockedUntil = Value<AuthOptText>(outcome.lockedUntil),
         .failedAttemptCount = outcome.failedAttemptCount,
         .forcePasswordChange = outcome.forcePasswordChange,
         .lastAuthenticatedAt = outcome.accepted ? Value<AuthOptText>(stamp) : Value<AuthOptText>::absent()});
}

LocalCredentialEntity authNewCredential(const std::string& companyId, const std::string& userId,
                                        const std::string& hash, bool forceChange, const std::string& stamp) {
    return LocalCredentialEntity({.id = "cred-" + userId,
                                  .companyId = companyId,
                                  .createdAt = stamp,
                                  .updatedAt = stamp,
                                  .version = 1,
                                  .userId = userId,
                                  .passwordHash = hash,
                                  .failedAttemptCount = 0,
                                  .forcePasswordChange = forceChange});
}

// A new password also ends a lock-out; a disabledAt and the PIN stay.
LocalCredentialEntity authWithPassword(const LocalCredentialEntity& credential, const std::string& hash,
                                       bool forceChange, const std::string& stamp) {
    return credential.copyWith({.updatedAt = stamp,
                                .version = credential.version() + 1,
                                .passwordHash = Value<AuthOptText>(hash),
                                .lockedUntil = Value<AuthOptText>(std::nullopt),
                                .failedAttemptCount = 0,
                                .forcePasswordChange = forceChange});
}

// hash none clears the PIN. The count and the lock are not touched.
LocalCredentialEntity authWithPin(const LocalCredentialEntity& credential, const AuthOptText& hash,
                                  const std::string& stamp) {
    return credential.copyWith({.updatedAt = stamp,
                                .version = credential.version() + 1,
                                .pinHash = Value<AuthOptText>(hash),
                                .pinDisabledAt = Value<AuthOptText>(std::nullopt)});
}

}  // namespace

struct LocalAuthController::SecretCheck {
    bool accepted = false;
    domain::LocalSignInOutcome outcome;
    std::int64_t failedBefore = 0;
};

LocalAuthController::LocalAuthController(std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace,
                                         LocalAuthServices services, QObject* parent)
    : QObject(parent), workspace_(std::move(workspace)), services_(std::move(services)) {
    if (!services_.till) throw std::invalid_argument("the sign-in controller needs the till sessions");
}

LocalAuthController::~LocalAuthController() = default;

bool LocalAuthController::lanClient() const { return services_.lanClient && services_.lanClient(); }

std::chrono::system_clock::time_point LocalAuthController::now() const {
    return services_.clock ? services_.clock() : std::chrono::system_clock::now();
}

QDateTime LocalAuthController::stepUpNow() const {
    return services_.stepUpClock ? services_.stepUpClock() : QDateTime::currentDateTime();
}

void LocalAuthController::start() {
    if (!watches_.empty()) return;
    auto users = workspace_->repository(orvik_native::entities::appUserEntityCodec(), WriteWiring::BusinessWrites);
    auto credentials =
        workspace_->repository(orvik_native::entities::localCredentialEntityCodec(), WriteWiring::CredentialWrites);
    auto onError = [](std::exception_ptr error) {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            qWarning().noquote() << "Could not read the people of this workspace:" << e.what();
        }
    };
    watches_.push_back(std::make_unique<orvik_native::workspace::Subscription>(users.watchAll().listen(
        [this](const std::vector<AppUserEntity>& rows) {
            users_ = rows;
            usersLoaded_ = true;
            services_.till->rosterChanged(rows);
            emit accountsChanged();
            refresh();
        },
        onError)));
    watches_.push_back(std::make_unique<orvik_native::workspace::Subscription>(credentials.watchAll().listen(
        [this](const std::vector<LocalCredentialEntity>& rows) {
            credentials_ = rows;
            credentialsLoaded_ = true;
            emit accountsChanged();
            refresh();
        },
        onError)));
}

QCoro::Task<LocalSession> LocalAuthController::resolveSession() {
    QPointer<LocalAuthController> self(this);
    const auto workspace = workspace_;
    auto usersRepository =
        workspace->repository(orvik_native::entities::appUserEntityCodec(), WriteWiring::BusinessWrites);
    auto credentialsRepository =
        workspace->repository(orvik_native::entities::localCredentialEntityCodec(), WriteWiring::CredentialWrites);
    const std::vector<AppUserEntity> users = co_await usersRepository.all();
    const std::vector<LocalCredentialEntity> credentials = co_await credentialsRepository.all();
    // The controller may have gone while the rows were read (a refresh runs detached).
    if (!self) co_return signedOutSession();
    co_return resolveFrom(users, credentials);
}

LocalSession LocalAuthController::resolveFrom(const std::vector<AppUserEntity>& users,
                                              const std::vector<LocalCredentialEntity>& credentials) {
    const bool configured = domain::hasConfiguredLocalAccount(authSummariesOf(credentials), authAccountsOf(users));

    if (session_ && session_->status == LocalAuthStatus::signedIn && session_->user) {
        const AppUserEntity* fresh = authUserById(users, session_->user->id());
        if (fresh && fresh->isActive()) {
            LocalSession kept = *session_;
            kept.user = *fresh;  // a new name or role shows at once
            return kept;
        }
        return signedOutSession();
    }
    if (services_.pendingCloud && services_.pendingCloud->userId()) {
        const std::string id = *services_.pendingCloud->userId();
        const AppUserEntity* owner = authUserById(users, id);
        if (owner && owner->isActive() && authIsPrivileged(owner->role()) && services_.pendingCloud->consume(id)) {
            const auto credential = credentialOf(credentials, id);
            return LocalSession{.status = LocalAuthStatus::signedIn,
                                .user = *owner,
                                .forceChange = !credential || !credential->passwordHash(),
                                .notice = AuthNotice{AuthTone::info, sentences::kSignedInWithCloud}};
        }
        services_.pendingCloud->clear(id);
    }
    const LocalAuthStatus status = configured ? LocalAuthStatus::signedOut : LocalAuthStatus::setupRequired;
    if (!session_ || session_->status != status) {
        return LocalSession{.status = status,
                            .user = std::nullopt,
                            .forceChange = false,
                            .notice = AuthNotice{AuthTone::info, kSignInToOpen}};
    }
    // An error notice of a failed sign-in survives a reload of the users.
    return *session_;
}

QCoro::Task<void> LocalAuthController::refresh() {
    QPointer<LocalAuthController> self(this);
    LocalSession resolved = co_await resolveSession();
    if (!self) co_return;
    if (session_ && resolved == *session_) co_return;
    setSession(std::move(resolved));
}

void LocalAuthController::setSession(LocalSession session) {
    const std::optional<AppUserEntity> before =
        session_ && session_->status == LocalAuthStatus::signedIn ? session_->user : std::nullopt;
    const std::optional<AppUserEntity> after =
        session.status == LocalAuthStatus::signedIn ? session.user : std::nullopt;
    if (!authSameUser(before, after)) services_.till->handOver(before, after);
    session_ = std::move(session);
    pushActivityContext(*session_);
    emit sessionChanged();
}

void LocalAuthController::fail(const std::string& message) {
    setSession(LocalSession{.status = LocalAuthStatus::signedOut,
                            .user = std::nullopt,
                            .forceChange = false,
                            .notice = AuthNotice{AuthTone::error, message}});
}

QDateTime LocalAuthController::stamp(const std::string& userId) {
    const QDateTime at = stepUpNow();
    proof_ = StepUpProof{at, userId};
    return at;
}

void LocalAuthController::remember(const std::string& userId) {
    if (services_.rememberUser) services_.rememberUser(userId);
}

void LocalAuthController::activitySignedIn(const AppUserEntity& user, AuditMetadata metadata) {
    if (!services_.audit) return;
    [](std::shared_ptr<AuthAuditLog> audit, AppUserEntity who, AuditMetadata data) -> QCoro::Task<void> {
        try {
            const std::string action = "auth.signed_in";
            co_await audit->recordSession(action, std::move(who), std::move(data));
        } catch (const std::exception& e) {
            qWarning().noquote() << "Could not record activity:" << e.what();
        }
    }(services_.audit, user, std::move(metadata));
}

void LocalAuthController::pushActivityContext(const LocalSession& session) {
    std::optional<std::string> id;
    std::optional<std::string> name;
    if (session.signedIn()) {
        id = session.user->id();
        name = session.user->name();
    }
    [](std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace, std::optional<std::string> actorId,
       std::optional<std::string> actorName) -> QCoro::Task<void> {
        try {
            co_await workspace->tellActivity(std::move(actorId), std::move(actorName), std::nullopt, std::nullopt,
                                             std::nullopt);
        } catch (const std::exception& e) {
            qWarning().noquote() << "Could not push the activity context:" << e.what();
        }
    }(workspace_, std::move(id), std::move(name));
}

bool LocalAuthController::tillIsFull(const std::string& userId, const std::optional<std::string>& identifier) const {
    const std::optional<AppUserEntity> active =
        session_ && session_->status == LocalAuthStatus::signedIn ? session_->user : std::nullopt;
    return services_.till->isFull(active, identifier, userId.empty() ? std::nullopt : std::optional(userId));
}

QCoro::Task<LocalAuthController::SecretCheck> LocalAuthController::checkLocalSecret(
    AppUserEntity user, LocalCredentialEntity credential, bool usePin, std::string secret,
    std::optional<std::string> purpose) {
    bool verified = false;
    if (usePin) {
        if (core::domain_local_pin_is_usable(secret, credential.pinHash().has_value(), credential.pinDisabledAt())) {
            const std::string stored = *credential.pinHash();
            verified = co_await authVerifyOnWorker(secret, stored);
        }
    } else if (credential.passwordHash()) {
        const std::string stored = *credential.passwordHash();
        verified = co_await authVerifyOnWorker(secret, stored);
    }
    const domain::LocalCredentialState state{
        .hasSecret = usePin ? credential.pinHash().has_value() : credential.passwordHash().has_value(),
        .disabledAt = credential.disabledAt(),
        .lockedUntil = credential.lockedUntil(),
        .failedAttemptCount = credential.failedAttemptCount(),
        .forcePasswordChange = credential.forcePasswordChange()};
    const auto at = now();
    SecretCheck check;
    check.outcome = domain::attemptLocalSignIn(state, at, verified);
    check.accepted = check.outcome.accepted;
    check.failedBefore = credential.failedAttemptCount();
    const std::string stamp = orvik_common::time::iso8601_utc(at);
    LocalCredentialEntity saved = authAfterAttempt(credential, check.outcome, stamp);
    co_await saveCredential(std::move(saved));
    if (!check.accepted && services_.audit) {
        try {
            const std::string method = usePin ? "pin" : "password";
            const bool locked = check.outcome.lockedUntil.has_value();
            co_await services_.audit->recordFailedSignIn(user, check.outcome.failedAttemptCount, locked, method,
                                                         purpose);
        } catch (const std::exception& e) {
            qWarning().noquote() << "Could not record activity:" << e.what();
        }
    }
    co_return check;
}

QCoro::Task<void> LocalAuthController::signIn(SignInRequest request) {
    if (lanClient()) {
        co_await signInThroughHub(std::move(request));
        co_return;
    }
    const bool usePin = request.pin.has_value();
    auto usersRepository =
        workspace_->repository(orvik_native::entities::appUserEntityCodec(), WriteWiring::BusinessWrites);
    auto credentialsRepository =
        workspace_->repository(orvik_native::entities::localCredentialEntityCodec(), WriteWiring::CredentialWrites);
    const std::vector<AppUserEntity> users = co_await usersRepository.all();
    const std::vector<LocalCredentialEntity> credentials = co_await credentialsRepository.all();
    const auto account =
        domain::resolveLocalAuthUser(request.email, request.userId, request.username, authAccountsOf(users));
    const AppUserEntity* user = account ? authUserById(users, account->id) : nullptr;
    const auto credential = user ? credentialOf(credentials, user->id()) : std::nullopt;
    if (!user || !credential) {
        fail(usePin ? sentences::kWrongPin : sentences::kWrongPassword);
        co_return;
    }
    if (tillIsFull(user->id(), std::nullopt)) {
        fail(sentences::kTillFull);
        co_return;
    }
    const AppUserEntity person = *user;
    const std::string secret = usePin ? *request.pin : request.password.value_or("");
    const LocalCredentialEntity row = *credential;
    const std::optional<std::string> noPurpose;
    const SecretCheck check = co_await checkLocalSecret(person, row, usePin, secret, noPurpose);
    if (!check.accepted) {
        fail(signInRefusal(usePin, check.outcome, check.failedBefore, request.userId.has_value()));
        co_return;
    }
    remember(person.id());
    stamp(person.id());
    activitySignedIn(person, authSignInMetadata(usePin ? "pin" : "password", std::nullopt));
    setSession(LocalSession{.status = LocalAuthStatus::signedIn,
                            .user = person,
                            .forceChange = check.outcome.forcePasswordChange,
                            .notice = AuthNotice{AuthTone::info, sentences::kSignedIn}});
}

QCoro::Task<void> LocalAuthController::signInThroughHub(SignInRequest request) {
    const bool pinGiven = request.pin.has_value();
    if (!services_.hubSignIn) {
        fail(sentences::kNoLongerJoined);
        co_return;
    }
    const std::optional<std::string> identifier = request.username ? request.username : request.email;
    if (tillIsFull(std::string(), identifier)) {
        fail(sentences::kTillFull);
        co_return;
    }
    ++hubGeneration_;
    std::string failure;
    try {
        request.userId.reset();  // the hub resolves the person itself
        const std::string text = co_await services_.hubSignIn(request);
        const nlohmann::json reply = nlohmann::json::parse(text);
        if (!reply.is_object() || !reply.contains("user") || !reply["user"].is_object()) {
            throw std::runtime_error("missing hub user");
        }
        const AppUserEntity user = AppUserEntity::fromJson(reply["user"]);
        if (!user.isActive() || user.id().empty() || user.companyId() != workspace_->companyId()) {
            throw std::runtime_error("invalid hub user");
        }
        const bool forceChange = reply.value("forcePasswordChange", nlohmann::json()) == nlohmann::json(true);
        remember(user.id());
        stamp(user.id());
        activitySignedIn(user, authSignInMetadata(pinGiven ? "pin" : "password", std::nullopt));
        setSession(LocalSession{.status = LocalAuthStatus::signedIn,
                                .user = user,
                                .forceChange = forceChange,
                                .notice = AuthNotice{AuthTone::info, sentences::kSignedInThroughHub}});
        co_return;
    } catch (const std::exception& e) {
        failure = hubSignInRefusal(e.what(), pinGiven);
    }
    fail(failure);
}

QCoro::Task<void> LocalAuthController::signOut(std::optional<std::string> reason) {
    const int generation = hubGeneration_;
    if (session_ && session_->signedIn()) {
        const AppUserEntity user = *session_->user;
        if (services_.audit) {
            AuditMetadata metadata;
            if (reason) metadata.emplace("reason", *reason);
            try {
                const std::string action = "auth.signed_out";
                co_await services_.audit->recordSession(action, user, metadata);
            } catch (const std::exception& e) {
                qWarning().noquote() << "Could not record the sign-out:" << e.what();
            }
        }
        services_.till->setLeavingUserId(user.id());
        if (!services_.till->parked().empty()) remember(services_.till->parked().front().user.id());
    }
    // Only when nobody signed in through the hub meanwhile: end this device's hub session.
    if (lanClient() && services_.hubSignOut) {
        if (generation == hubGeneration_) {
            try {
                co_await services_.hubSignOut();
            } catch (const std::exception&) {
                // The hub could not be reached: its session simply stays open.
            }
        }
    }
    setSession(signedOutSession());
}

QCoro::Task<void> LocalAuthController::signOutEveryone() {
    co_await signOut();
    services_.till->endAll();
}

void LocalAuthController::parkActive() {
    if (!session_ || session_->status != LocalAuthStatus::signedIn) return;
    setSession(signedOutSession());
}

QCoro::Task<std::optional<std::string>> LocalAuthController::pinOperation(std::string pin, AppUserEntity target,
                                                                          std::string purpose) {
    auto credentialsRepository =
        workspace_->repository(orvik_native::entities::localCredentialEntityCodec(), WriteWiring::CredentialWrites);
    const std::vector<LocalCredentialEntity> rows = co_await credentialsRepository.all();
    const auto credential = credentialOf(rows, target.id());
    if (!credential) co_return std::string(sentences::kWrongPin);
    const std::int64_t before = credential->failedAttemptCount();
    const LocalCredentialEntity row = *credential;
    const std::optional<std::string> named = purpose;
    const SecretCheck check = co_await checkLocalSecret(target, row, true, pin, named);
    if (!check.accepted) {
        co_return signInRefusal(true, check.outcome, before);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::string>> LocalAuthController::unlockWithPin(std::string pin) {
    if (!session_ || !session_->signedIn()) co_return std::string(sentences::kNoLongerSignedIn);
    if (!isFourDigitPin(pin)) co_return std::string(sentences::kEnterPin);
    const LocalSession current = *session_;
    const AppUserEntity user = *current.user;
    if (lanClient()) {
        if (!services_.hubSignIn) co_return std::string(sentences::kNoLongerJoined);
        ++hubGeneration_;
        try {
            SignInRequest unlock;
            unlock.pin = pin;
            unlock.userId = user.id();
            const std::string text = co_await services_.hubSignIn(std::move(unlock));
            const nlohmann::json reply = nlohmann::json::parse(text);
            if (!reply.contains("user") || !reply["user"].is_object() ||
                reply["user"].value("id", std::string()) != user.id()) {
                co_return std::string("The hub returned a different account.");
            }
        } catch (const std::exception& e) {
            co_return hubSignInRefusal(e.what(), true);
        }
    } else {
        const std::string purpose = "unlock";
        const auto refusal = co_await pinOperation(pin, user, purpose);
        if (refusal) co_return refusal;
    }
    remember(user.id());
    stamp(user.id());
    if (services_.audit) {
        try {
            const std::string action = "auth.unlocked";
            const AuditMetadata none;
            co_await services_.audit->recordSession(action, user, none);
        } catch (const std::exception& e) {
            qWarning().noquote() << "Could not record activity:" << e.what();
        }
    }
    setSession(LocalSession{.status = LocalAuthStatus::signedIn,
                            .user = user,
                            .forceChange = current.forceChange,
                            .notice = AuthNotice{AuthTone::info, sentences::kUnlocked}});
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::string>> LocalAuthController::switchUserWithPin(std::string pin, std::string userId) {
    if (!session_ || !session_->signedIn()) co_return std::string(sentences::kNoLongerSignedIn);
    if (!isFourDigitPin(pin)) co_return std::string(sentences::kEnterPin);
    if (tillIsFull(userId, std::nullopt)) co_return std::string(sentences::kTillFull);
    std::optional<AppUserEntity> person;
    bool forceChange = false;
    if (lanClient()) {
        if (!services_.hubSignIn) co_return std::string(sentences::kNoLongerJoined);
        ++hubGeneration_;
        try {
            SignInRequest change;
            change.pin = pin;
            change.userId = userId;
            const std::string text = co_await services_.hubSignIn(std::move(change));
            const nlohmann::json reply = nlohmann::json::parse(text);
            if (!reply.contains("user") || !reply["user"].is_object()) co_return std::string("missing hub user");
            const AppUserEntity user = AppUserEntity::fromJson(reply["user"]);
            if (user.id() != userId || user.companyId() != workspace_->companyId()) {
                co_return std::string("The hub returned a different account.");
            }
            person = user;
            forceChange = reply.value("forcePasswordChange", nlohmann::json()) == nlohmann::json(true);
        } catch (const std::exception& e) {
            co_return hubSignInRefusal(e.what(), true);
        }
    } else {
        auto usersRepository =
            workspace_->repository(orvik_native::entities::appUserEntityCodec(), WriteWiring::BusinessWrites);
        const std::vector<AppUserEntity> users = co_await usersRepository.all();
        const AppUserEntity* user = authUserById(users, userId);
        if (!user || !user->isActive()) co_return std::string(sentences::kWrongPin);
        person = *user;
        const std::string purpose = "switch";
        const AppUserEntity switching = *person;
        const auto refusal = co_await pinOperation(pin, switching, purpose);
        if (refusal) co_return refusal;
        const auto credential = co_await credentialFor(userId);
        forceChange = credential && credential->forcePasswordChange();
    }
    remember(person->id());
    stamp(person->id());
    activitySignedIn(*person, authSignInMetadata("pin", "switch"));
    setSession(LocalSession{.status = LocalAuthStatus::signedIn,
                            .user = person,
                            .forceChange = forceChange,
                            .notice = AuthNotice{AuthTone::info, sentences::kSignedIn}});
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::string>> LocalAuthController::signOutParked(std::string userId,
                                                                           std::optional<std::string> pin) {
    const ParkedTillSession* parked = services_.till->parkedFor(userId);
    if (!parked) co_return std::nullopt;
    const AppUserEntity person = parked->user;
    if (pin) {
        if (!isFourDigitPin(*pin)) co_return std::string(sentences::kEnterPin);
        if (!lanClient()) {
            const std::string purpose = "sign_out";
            const std::string typed = *pin;
            const auto refusal = co_await pinOperation(typed, person, purpose);
            if (refusal) co_return refusal;
        }
    } else {
        const std::string role = session_ && session_->signedIn() ? session_->user->role() : std::string();
        if (role != "owner" && role != "admin" && role != "manager") {
            co_return std::string(sentences::kOnlyOwnerOrManagerSignsOut);
        }
    }
    services_.till->endParked(userId);
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::string>> LocalAuthController::verifyOwnSecret(std::optional<std::string> pin,
                                                                             std::optional<std::string> password) {
    if (!session_ || !session_->signedIn()) co_return std::string(sentences::kNoLongerSignedIn);
    if (lanClient()) co_return std::string(sentences::kOwnSecretOnHub);
    const AppUserEntity user = *session_->user;
    const auto credential = co_await credentialFor(user.id());
    const bool usePin = pin.has_value();
    const bool usable = credential && user.isActive() &&
                        (usePin ? credential->pinHash() && !credential->pinDisabledAt()
                                : credential->passwordHash() && !credential->disabledAt());
    if (!usable) co_return std::string(sentences::kNothingToCheck);
    const std::string secret = usePin ? *pin : password.value_or("");
    const LocalCredentialEntity row = *credential;
    const std::optional<std::string> noPurpose;
    const SecretCheck check = co_await checkLocalSecret(user, row, usePin, secret, noPurpose);
    if (!check.accepted) co_return signInRefusal(usePin, check.outcome, check.failedBefore);
    stamp(user.id());
    co_return std::nullopt;
}

QCoro::Task<std::optional<LocalCredentialEntity>> LocalAuthController::credentialFor(std::string userId) {
    auto repository =
        workspace_->repository(orvik_native::entities::localCredentialEntityCodec(), WriteWiring::CredentialWrites);
    const std::vector<LocalCredentialEntity> rows = co_await repository.all();
    co_return credentialOf(rows, userId);
}

QCoro::Task<void> LocalAuthController::saveCredential(LocalCredentialEntity credential) {
    auto repository =
        workspace_->repository(orvik_native::entities::localCredentialEntityCodec(), WriteWiring::CredentialWrites);
    co_await repository.save(std::move(credential));
}

QCoro::Task<std::optional<std::string>> LocalAuthController::credentialWriteRefusal(std::string userId) {
    CredentialWriter writer;
    writer.lanClient = lanClient();
    std::optional<std::string> targetRole;
    if (!writer.lanClient && session_ && session_->signedIn() && session_->user->id() != userId) {
        auto usersRepository =
            workspace_->repository(orvik_native::entities::appUserEntityCodec(), WriteWiring::BusinessWrites);
        const auto users = co_await usersRepository.all();
        if (const AppUserEntity* target = authUserById(users, userId)) targetRole = target->role();
    }
    if (session_ && session_->signedIn()) {
        writer.signedInUserId = session_->user->id();
        writer.signedInRole = session_->user->role();
        writer.forceChange = session_->forceChange;
        const auto permissions = domain::permissionsForRole(writer.signedInRole);
        writer.mayManageUsers = permissions.count("users.manage") > 0;
        writer.freshProof = hasFreshProof();
    }
    co_return auth::credentialWriteRefusal(writer, userId, targetRole);
}

void LocalAuthController::credentialChanged(const std::string& userId, const std::string& word) {
    if (!services_.audit) return;
    const std::optional<AppUserEntity> actor = session_ && session_->signedIn() ? session_->user : std::nullopt;
    [](std::shared_ptr<AuthAuditLog> audit, std::string target, std::optional<AppUserEntity> who,
       std::string credential) -> QCoro::Task<void> {
        AuditMetadata metadata;
        metadata.emplace("credential", std::move(credential));
        try {
            const std::string action = "auth.credential_changed";
            co_await audit->record(action, std::move(target), std::move(who), std::move(metadata));
        } catch (const std::exception& e) {
            qWarning().noquote() << "Could not record activity:" << e.what();
        }
    }(services_.audit, userId, actor, word);
}

QCoro::Task<std::optional<std::string>> LocalAuthController::setLocalPassword(std::string password, std::string userId,
                                                                              bool forceChange) {
    if (auto refusal = co_await credentialWriteRefusal(userId)) co_return refusal;
    if (auto refusal = passwordRefusal(password)) co_return refusal;
    const auto existing = co_await credentialFor(userId);
    const std::string hash = co_await authHashOnWorker(password);
    const std::string stamp = orvik_common::time::iso8601_utc(now());
    LocalCredentialEntity row = existing ? authWithPassword(*existing, hash, forceChange, stamp)
                                         : authNewCredential(workspace_->companyId(), userId, hash, forceChange, stamp);
    co_await saveCredential(std::move(row));
    if (session_ && session_->signedIn() && session_->user->id() == userId) {
        LocalSession changed = *session_;
        changed.forceChange = forceChange;
        setSession(std::move(changed));
    }
    credentialChanged(userId, "password");
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::string>> LocalAuthController::setLocalPin(std::optional<std::string> pin,
                                                                         std::string userId) {
    if (auto refusal = co_await credentialWriteRefusal(userId)) co_return refusal;
    const auto existing = co_await credentialFor(userId);
    if (!existing) co_return std::string(sentences::kPasswordBeforePin);
    const std::string stamp = orvik_common::time::iso8601_utc(now());
    if (!pin) {
        LocalCredentialEntity cleared = authWithPin(*existing, std::nullopt, stamp);
        co_await saveCredential(std::move(cleared));
        credentialChanged(userId, "pin_cleared");
        co_return std::nullopt;
    }
    const auto trimmed = normalisedPin(*pin);
    if (!trimmed) co_return std::string(sentences::kPinFourDigits);
    const std::string hash = co_await authHashOnWorker(*trimmed);
    LocalCredentialEntity changed = authWithPin(*existing, hash, stamp);
    co_await saveCredential(std::move(changed));
    credentialChanged(userId, "pin");
    co_return std::nullopt;
}

QCoro::Task<bool> LocalAuthController::signedInUserHasPin() {
    if (!session_ || !session_->signedIn()) co_return false;
    if (lanClient()) co_return true;
    const auto credential = co_await credentialFor(session_->user->id());
    co_return credential && credential->pinHash() && !credential->pinDisabledAt();
}

bool LocalAuthController::hasFreshProof() const {
    return proofIsFresh(proof_, session_ ? session_->activeUserId() : std::nullopt, stepUpNow());
}

std::optional<std::string> LocalAuthController::stepUpRefusal(bool hubOwned) const {
    CredentialWriter writer;
    writer.lanClient = lanClient();
    writer.signedInUserId = session_ ? session_->activeUserId() : std::nullopt;
    writer.freshProof = hasFreshProof();
    return auth::stepUpRefusal(writer, hubOwned);
}

}  // namespace orvik_app::auth
