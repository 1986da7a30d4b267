#include "features/auth/local_session.hpp"

namespace orvik_app::auth {

std::optional<std::string> LocalSession::activeUserId() const {
    if (!signedIn()) return std::nullopt;
    return user->id();
}

LocalSession signedOutSession() {
    return LocalSession{.status = LocalAuthStatus::signedOut,
                        .user = std::nullopt,
                        .forceChange = false,
                        .notice = AuthNotice{AuthTone::info, kSignInToOpen}};
}

}  // namespace orvik_app::auth
