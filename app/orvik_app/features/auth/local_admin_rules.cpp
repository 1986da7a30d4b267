#include "features/auth/local_admin_rules.hpp"

#include "features/auth/auth_sentences.hpp"
#include "features/auth/credential_rules.hpp"

namespace orvik_app::auth {

std::optional<std::string> localAdminPasswordComplaint(const QString& password, const QString& confirmation) {
    if (password.size() < 8) return sentences::kPasswordTooShort;
    if (confirmation != password) return kPasswordMismatch;
    return std::nullopt;
}

bool isWeakPin(const QString& pin) {
    if (!isFourDigitPin(pin.toStdString())) return false;
    int digits[4];
    for (int i = 0; i < 4; ++i) digits[i] = pin[i].unicode() - '0';
    bool same = true, up = true, down = true;
    for (int i = 1; i < 4; ++i) {
        same = same && digits[i] == digits[0];
        up = up && digits[i] == digits[i - 1] + 1;
        down = down && digits[i] == digits[i - 1] - 1;
    }
    const int year = pin.toInt();
    return same || up || down || (year >= 1940 && year <= 2029);
}

bool isFirstLocalSetup(const std::optional<orvik_native::entities::AppUserEntity>& target,
                       const std::optional<orvik_native::entities::LocalCredentialEntity>& credential) {
    if (!target) return false;
    return !credential || !credential->passwordHash() || credential->passwordHash()->empty();
}

}  // namespace orvik_app::auth
