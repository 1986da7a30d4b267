#include "l10n/failure_messages.hpp"

#include "l10n/failure_template.hpp"

#include <QStringList>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvik_app::l10n {

namespace {

using Catalogue = OrvikLocalizations;
using FixedMessage = OrvikFailureMessages::FixedMessage;

// Removed from the front of a failure text, at most once each and in this order: the text
// forms of a generic exception and of a state error.
const QString kFailureExceptionPrefix = QStringLiteral("Exception: ");
const QString kFailureStatePrefix = QStringLiteral("Bad state: ");
// A core-library error that arrives as the bridge error's text form: "BridgeError(<sentence>)".
const QString kFailureBridgeWrapperFront = QStringLiteral("BridgeError(");
const QString kFailureBridgeWrapperBack = QStringLiteral(")");

// Whole texts recognised besides the failure messages' own English texts, with the
// messages they name.
const std::vector<std::pair<const char*, FixedMessage>>& failure_other_texts() {
    static const std::vector<std::pair<const char*, FixedMessage>> texts{
        {"Connect Orvik Cloud before recovering owner access.", &Catalogue::authConnectCloudFirst},
        {"This device is no longer joined to a hub.", &Catalogue::authFailureExtra0},
        {"Set a password before adding a PIN.", &Catalogue::authFailureExtra1},
        {"This session is no longer signed in.", &Catalogue::authFailureExtra2},
        {"Enter your 4-digit PIN.", &Catalogue::authFailureExtra3},
        {"The hub returned a different account.", &Catalogue::authFailureExtra4},
        {"Manager overrides are available on the hub device only.", &Catalogue::authFailureExtra5},
        {"That manager account is not active.", &Catalogue::authFailureExtra6},
        {"That manager has no password or PIN on this device.", &Catalogue::authFailureExtra7},
        {"That PIN is not right. Try again.", &Catalogue::authWrongPin},
        {"That PIN is not right. One more wrong try locks it for 15 minutes.", &Catalogue::authWrongPinLastTry},
        {"Wrong username or password.", &Catalogue::authWrongPassword},
        {"Your role cannot change another person's password or PIN.", &Catalogue::authOtherAccountCredentialRefused},
        {"Your password and PIN are kept on the hub. Change them on the hub device.",
         &Catalogue::authOwnCredentialsOnHub},
        {"This device has no password or PIN of yours to check. Ask an owner or admin to set your password.",
         &Catalogue::authOwnHasNoSecret},
        {"Confirm it is you first: enter your own password or PIN.", &Catalogue::authStepUpRequired},
        {"People, roles, passwords and PINs are kept on the hub. Change them on the hub device.",
         &Catalogue::authPeopleOnHub},
        {"Only an owner can change an owner's password, PIN, role or access.", &Catalogue::authOwnerOnly},
        {"Only an owner can create or change an owner.", &Catalogue::authOwnerEscalation},
        {"Replace your temporary password before changing anyone else's.",
         &Catalogue::authReplaceTemporaryPasswordFirst},
        {"Sign in to open this workspace.", &Catalogue::authNotice0},
        {"Sign in with your cloud owner account to recover access.", &Catalogue::authNotice1},
        {"Orvik Cloud approved this recovery. Choose a new device password.", &Catalogue::authNotice2},
        {"Password confirmation does not match.", &Catalogue::authNotice3},
        {"Owner access recovered. Sign in with the new password.", &Catalogue::authNotice4},
        {"No local accounts are set up yet.", &Catalogue::authNotice5},
        {"This hub no longer recognises this device.", &Catalogue::authNotice6},
        {"This hub is not answering.", &Catalogue::authNotice7},
        {"Create the local admin password.", &Catalogue::authNotice8},
        {"Create an active owner or admin before setting up local sign-in.", &Catalogue::authNotice9},
        {"PIN must be exactly 4 digits.", &Catalogue::authNotice10},
        {"This workspace has no active owner or administrator. Sign in with Orvik Cloud again to repair it, or reset "
         "this app and start over.",
         &Catalogue::authNotice11},
        {"Choose a permanent password to replace the temporary one.", &Catalogue::authNotice12},
        {"Signed in with Orvik Cloud.", &Catalogue::authNotice13},
        {"Signed in.", &Catalogue::authNotice14},
        {"Sign-in failed.", &Catalogue::authNotice15},
        {"Signed in through the hub.", &Catalogue::authNotice16},
        {"Unlocked.", &Catalogue::authNotice17},
        {"This till already has 8 people signed in. Ask someone to log out first.", &Catalogue::tillFull},
        {"Only an owner or manager can sign somebody else out.", &Catalogue::tillSignOutRefused},
        {"That sale is not in this workspace.", &Catalogue::thatSaleIsNotInThisWorkspace},
        {"A till joined to a hub does not restore backups. Restore on the hub device.", &Catalogue::backupRestoreOnHub},
        {"Only an owner or admin can restore a backup: it replaces the shop's settings and roles too.",
         &Catalogue::backupRestoreOwnerOrAdmin},
        // Recognised by the sentence the recovery service raises, shorter than the message.
        {"This recovery approval has run out. Start again to approve it once more.", &Catalogue::recoveryExpired},
        {"Updates are unavailable in this build.", &Catalogue::outputUpdatesareunavailableinthisbuild},
        {"Check the signed stable channel for a newer desktop version.",
         &Catalogue::outputCheckthesignedstablechannelforanewerdesktopversion},
        {"Checking the signed stable channel\u2026", &Catalogue::outputCheckingthesignedstablechannel},
        {"Orvik is up to date.", &Catalogue::outputAppIsCurrent},
        {"Installing the verified update and restarting\u2026",
         &Catalogue::outputInstallingtheverifiedupdateandrestarting},
        {"The update check failed.", &Catalogue::outputTheupdatecheckfailed},
        {"The download stopped. It will carry on from where it stopped when the connection is back.",
         &Catalogue::updatePromptPausedPlain},
        {"This update could not be installed here. Download Orvik from the website instead.",
         &Catalogue::updateNeedsWebsite},
        {"The last update did not start, so Orvik went back to the version you had. Download the new version from the "
         "website instead.",
         &Catalogue::updateRolledBack},
        {"Checking the signed stable update feed", &Catalogue::outputCheckingthesignedstableupdatefeed},
        {"Orvik is up to date", &Catalogue::outputOrvikisuptodate},
        {"Signed update feed check failed", &Catalogue::outputSignedupdatefeedcheckfailed},
        {"Update download or verification failed", &Catalogue::outputUpdatedownloadorverificationfailed},
        {"Preparing the verified update for installation", &Catalogue::outputPreparingtheverifiedupdateforinstallation},
        {"Workspace services stopped; handing off to the installer",
         &Catalogue::outputWorkspaceservicesstoppedhandingofftotheinstaller},
        {"Native install or restart hand-off failed", &Catalogue::outputNativeinstallorrestarthandofffailed},
        {"The secure installer download opened in your browser.",
         &Catalogue::outputThesecureinstallerdownloadopenedinyourbrowser},
        {"Hosting this workspace", &Catalogue::outputHostingthisworkspace},
        {"No devices paired yet", &Catalogue::outputNodevicespairedyet},
        {"no network address", &Catalogue::outputnonetworkaddress},
        {"Stop hosting", &Catalogue::outputStophosting},
    };
    return texts;
}

QHash<QString, FixedMessage> failure_build_exact_map() {
    QHash<QString, FixedMessage> map;
    const Catalogue english = orvik_ui::l10n::OrvikLocalizationsEn();
    // The failure area's fixed messages answer their own English sentences, except the
    // two whose wording differs from the sentence that is raised.
    for (const Catalogue::MessageInfo& m : Catalogue::messages()) {
        if (!m.text || !m.key.starts_with("failure")) continue;
        if (m.text == &Catalogue::failureAccountOrCredentialIsInvalid) continue;
        map.insert((english.*m.text)(), m.text);
    }
    map.insert(QStringLiteral("Account or credential is invalid."), &Catalogue::failureAccountOrCredentialIsInvalid);
    map.insert(QStringLiteral("This local account is temporarily locked."),
               &Catalogue::failureThisLocalAccountIsTemporarilyLocked);
    for (const auto& [text, message] : failure_other_texts()) map.insert(QString::fromUtf8(text), message);
    return map;
}

// One entry of the pattern list: a template over the whole text or a leading text, the
// message it gives and which captured arguments are translated first.
struct FailurePattern {
    std::optional<FailureTemplate> wholeText;
    QString leadingText;
    std::vector<bool> translated;  // per argument
    std::function<QString(const Catalogue&, const QStringList&)> message;
};

template <typename Method>
FailurePattern failure_template_entry(const char* pattern, std::vector<bool> translated, Method method,
                                      const QStringList& digits = {}) {
    FailurePattern p;
    p.wholeText.emplace(QString::fromUtf8(pattern), digits);
    p.translated = std::move(translated);
    if constexpr (std::is_invocable_v<Method, const Catalogue&, const QString&>) {
        p.message = [method](const Catalogue& t, const QStringList& a) { return (t.*method)(a[0]); };
    } else {
        p.message = [method](const Catalogue& t, const QStringList& a) { return (t.*method)(a[0], a[1]); };
    }
    return p;
}

FailurePattern failure_leading_entry(const char* leading, QString (Catalogue::*method)(const QString&) const) {
    FailurePattern p;
    p.leadingText = QString::fromUtf8(leading);
    p.translated = {true};
    p.message = [method](const Catalogue& t, const QStringList& a) { return (t.*method)(a[0]); };
    return p;
}

// Tried in order; the first that fits gives the sentence. The order settles overlaps: the
// backup folder with a path before the one without, "for the backup" before the plain
// read, the backup write before the plain write, and JSON before the other path sentences.
const std::vector<FailurePattern>& failure_patterns() {
    static const std::vector<FailurePattern> patterns{
        failure_template_entry("Orvik Cloud did not answer within {seconds} seconds.", {false},
                               &Catalogue::failureOrvikCloudDidNotAnswerWithinSeconds),
        failure_template_entry("could not create the backup folder {path}: {reason}", {false, true},
                               &Catalogue::failureCouldNotCreateTheBackupFolder),
        failure_template_entry("could not delete {path}: {reason}", {false, true}, &Catalogue::failureCouldNotDelete),
        failure_template_entry("could not make {path}: {reason}", {false, true}, &Catalogue::failureCouldNotMake),
        failure_template_entry("could not read the backup folder {path}: {reason}", {false, true},
                               &Catalogue::failureCouldNotReadTheBackupFolder),
        failure_template_entry("could not read the backup folder: {reason}", {true},
                               &Catalogue::failureCouldNotReadTheBackupFolder2),
        failure_template_entry("could not read the backup {path}: {reason}", {false, true},
                               &Catalogue::failureCouldNotReadTheBackup),
        failure_template_entry("could not read {path} for the backup: {reason}", {false, true},
                               &Catalogue::failureCouldNotReadForTheBackup),
        failure_template_entry("could not read {path}: {reason}", {false, true}, &Catalogue::failureCouldNotRead),
        failure_template_entry("could not write the backup to {path}: {reason}", {false, true},
                               &Catalogue::failureCouldNotWriteTheBackupTo),
        failure_template_entry("could not write {path}: {reason}", {false, true}, &Catalogue::failureCouldNotWrite),
        failure_template_entry("transaction {transaction} is not the one open on workspace {handle}", {false, false},
                               &Catalogue::failureTransactionIsNotTheOneOpenOnWorkspace),
        failure_template_entry("unknown import field: {target}.{field}", {false, false},
                               &Catalogue::failureUnknownImportField),
        failure_template_entry("unknown import target: {target}", {false}, &Catalogue::failureUnknownImportTarget),
        failure_template_entry("workspace {handle} has no transaction open", {false},
                               &Catalogue::failureWorkspaceHasNoTransactionOpen),
        failure_template_entry("workspace {handle} is not hosting", {false}, &Catalogue::failureWorkspaceIsNotHosting),
        failure_template_entry("workspace {handle} is not open", {false}, &Catalogue::failureWorkspaceIsNotOpen),
        failure_template_entry("{file} is not valid JSON: {reason}", {false, true}, &Catalogue::failureIsNotValidJson),
        failure_template_entry("{path} is not a Orvik backup (.oqz), so it was left alone", {false},
                               &Catalogue::failureIsNotAOrvikBackupOqzSoItWas),
        failure_template_entry("{path} is not a file", {false}, &Catalogue::failureIsNotAFile),
        failure_template_entry("{path} is not an attachments index (expected an object keyed by document id)", {false},
                               &Catalogue::failureIsNotAnAttachmentsIndexExpectedAnObjectKeyed),
        failure_leading_entry("Owner recovery failed: ", &Catalogue::authRecoveryFailed),
        failure_leading_entry("Could not reset this app: ", &Catalogue::authResetFailed),
        failure_template_entry("Password must be at least {count} characters.", {false}, &Catalogue::authPasswordLength,
                               {"count"}),
        failure_template_entry("PIN must be exactly {count} digits.", {false}, &Catalogue::authPinLength, {"count"}),
        failure_leading_entry("Could not reach Orvik Cloud: ", &Catalogue::authCloudUnreachable),
    };
    return patterns;
}

// An empty text that is not a null text: the procedure never answers with nothing.
QString failure_empty_text() { return QStringLiteral(""); }

QString failure_without_prefixes(const QString& full) {
    QString text = full;
    if (text.startsWith(kFailureExceptionPrefix)) text.remove(0, kFailureExceptionPrefix.size());
    if (text.startsWith(kFailureStatePrefix)) text.remove(0, kFailureStatePrefix.size());
    if (text.startsWith(kFailureBridgeWrapperFront) && text.endsWith(kFailureBridgeWrapperBack) &&
        text.size() >= kFailureBridgeWrapperFront.size() + kFailureBridgeWrapperBack.size())
        text = text.mid(kFailureBridgeWrapperFront.size(),
                        text.size() - kFailureBridgeWrapperFront.size() - kFailureBridgeWrapperBack.size());
    return text;
}

}  // namespace

QString OrvikFailureMessages::failureMessage(const OrvikLocalizations& catalogue, const QString& error) {
    const QString full = error.isNull() ? failure_empty_text() : error;
    const QString text = failure_without_prefixes(full);
    const auto exact = recognisedTexts().constFind(text);
    if (exact != recognisedTexts().constEnd()) return (catalogue.*(exact.value()))();
    for (const FailurePattern& p : failure_patterns()) {
        QStringList args;
        if (p.wholeText) {
            std::optional<QStringList> captured = p.wholeText->match(text);
            if (!captured) continue;
            args = std::move(*captured);
        } else {
            if (!text.startsWith(p.leadingText)) continue;
            args = {text.mid(p.leadingText.size())};
        }
        // Each translated argument is a strict part of the text, so this ends.
        for (qsizetype i = 0; i < args.size(); ++i)
            if (p.translated[static_cast<std::size_t>(i)]) args[i] = failureMessage(catalogue, args[i]);
        return p.message(catalogue, args);
    }
    return full;
}

QString OrvikFailureMessages::failureMessage(const OrvikLocalizations& catalogue, const std::string& error) {
    return failureMessage(catalogue, QString::fromStdString(error));
}

QString OrvikFailureMessages::failureMessage(const OrvikLocalizations& catalogue, const char* error) {
    return failureMessage(catalogue, error ? QString::fromUtf8(error) : failure_empty_text());
}

QString OrvikFailureMessages::failureMessage(const OrvikLocalizations& catalogue, const std::exception& error) {
    return failureMessage(catalogue, QString::fromUtf8(error.what()));
}

QString OrvikFailureMessages::failureMessage(const OrvikLocalizations& catalogue, const std::exception_ptr& error) {
    if (!error) return failureMessage(catalogue, nullptr);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return failureMessage(catalogue, e);
    } catch (...) {
        return failureMessage(catalogue, nullptr);
    }
}

QString OrvikFailureMessages::failureMessage(const OrvikLocalizations& catalogue, std::nullptr_t) {
    return failureMessage(catalogue, failure_empty_text());
}

std::function<QString(const QString&)> OrvikFailureMessages::boundTo(const OrvikLocalizations& catalogue) {
    return [catalogue](const QString& error) { return failureMessage(catalogue, error); };
}

const QHash<QString, OrvikFailureMessages::FixedMessage>& OrvikFailureMessages::recognisedTexts() {
    static const QHash<QString, FixedMessage> map = failure_build_exact_map();
    return map;
}

int OrvikFailureMessages::patternCount() { return static_cast<int>(failure_patterns().size()); }

}  // namespace orvik_app::l10n
