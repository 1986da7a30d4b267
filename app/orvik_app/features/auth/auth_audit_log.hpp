#pragma once
// The audit records of signing in and of credential changes, written to the open workspace's
// audit log with the person as actor. Secrets never enter a record.

#include "orvik_native/entities/entities.hpp"

#include <QCoroTask>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace orvik_native::workspace {
class NativeWorkspace;
}

namespace orvik_app::auth {

using AuditMetadata = std::map<std::string, std::variant<std::string, std::int64_t>>;

class AuthAuditLog {
  public:
    explicit AuthAuditLog(std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace);
    virtual ~AuthAuditLog() = default;

    // "auth.signed_in", "auth.signed_out", ... about the user, who is also the actor. False when
    // nothing was written.
    virtual QCoro::Task<bool> recordSession(std::string action, orvik_native::entities::AppUserEntity user,
                                            AuditMetadata metadata);
    // "auth.sign_in_failed" with {"method", "attempts"} (and "purpose"), plus "auth.locked_out"
    // with the same metadata when the credential is now locked.
    virtual QCoro::Task<void> recordFailedSignIn(orvik_native::entities::AppUserEntity user, std::int64_t attempts,
                                                 bool locked, std::string method, std::optional<std::string> purpose);
    // One record about an app user; actor none: the record names no actor.
    virtual QCoro::Task<void> record(std::string action, std::string targetId,
                                     std::optional<orvik_native::entities::AppUserEntity> actor,
                                     AuditMetadata metadata);

  private:
    std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace_;
};

}  // namespace orvik_app::auth
