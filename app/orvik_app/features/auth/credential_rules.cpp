#include "features/auth/credential_rules.hpp"

#include "features/auth/auth_sentences.hpp"

#include <QRandomGenerator>
#include <QString>

#include <array>
#include <cstdint>

namespace orvik_app::auth {

bool proofIsFresh(const std::optional<StepUpProof>& proof, const std::optional<std::string>& signedInUserId,
                  const QDateTime& now) {
    if (!proof || !signedInUserId || proof->userId != *signedInUserId) return false;
    const qint64 age = proof->at.msecsTo(now);
    return age >= 0 && age < kStepUpSeconds * 1000;
}

std::optional<std::string> credentialWriteRefusal(const CredentialWriter& writer, const std::string& targetUserId,
                                                  const std::optional<std::string>& targetRole) {
    const bool self = writer.signedInUserId && *writer.signedInUserId == targetUserId;
    if (writer.lanClient) return self ? sentences::kOwnSecretOnHub : sentences::kPeopleOnHub;
    // Nobody signed in: the first owner's password, or a recovered owner's.
    if (!writer.signedInUserId) return std::nullopt;
    if (!self) {
        if (writer.forceChange) return sentences::kReplaceTemporaryFirst;
        if (!writer.mayManageUsers) return sentences::kRoleCannotChangeOthers;
        if (writer.signedInRole != "owner" && targetRole && *targetRole == "owner") {
            return sentences::kOnlyOwnerChangesOwner;
        }
        if (!writer.freshProof) return sentences::kConfirmItIsYou;
        return std::nullopt;
    }
    if (writer.forceChange || writer.freshProof) return std::nullopt;
    return sentences::kConfirmItIsYou;
}

std::optional<std::string> stepUpRefusal(const CredentialWriter& writer, bool hubOwned) {
    if (hubOwned && writer.lanClient) return sentences::kPeopleOnHub;
    if (writer.signedInUserId && !writer.freshProof) return sentences::kConfirmItIsYou;
    return std::nullopt;
}

std::optional<std::string> passwordRefusal(const std::string& password) {
    if (QString::fromStdString(password).size() < 8) return sentences::kPasswordTooShort;
    return std::nullopt;
}

bool isFourDigitPin(const std::string& pin) {
    if (pin.size() != 4) return false;
    for (const char c : pin) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::optional<std::string> normalisedPin(const std::string& pin) {
    const std::string trimmed = QString::fromStdString(pin).trimmed().toStdString();
    if (!isFourDigitPin(trimmed)) return std::nullopt;
    return trimmed;
}

std::string newCredentialSalt() {
    std::array<quint32, 2> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    static constexpr char kSaltDigits[] = "0123456789abcdef";
    std::string salt;
    for (const quint32 word : words) {
        for (int shift = 28; shift >= 0; shift -= 4) salt.push_back(kSaltDigits[(word >> shift) & 0xF]);
    }
    return salt;
}

}  // namespace orvik_app::auth
