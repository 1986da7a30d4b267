#include "features/auth/auth_audit_log.hpp"

#include "orvik_common/ids/uuid.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

#include <nlohmann/json.hpp>

namespace orvik_app::auth {

using orvik_native::entities::AppUserEntity;
using orvik_native::entities::AuditLogEntity;

namespace {
std::string auditMetadataText(const AuditMetadata& metadata) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : metadata) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            object[key] = *text;
        } else {
            object[key] = std::get<std::int64_t>(value);
        }
    }
    return object.dump();
}
}  // namespace

AuthAuditLog::AuthAuditLog(std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace)
    : workspace_(std::move(workspace)) {}

QCoro::Task<bool> AuthAuditLog::recordSession(std::string action, AppUserEntity user, AuditMetadata metadata) {
    const std::string target = user.id();
    const std::optional<AppUserEntity> actor(std::move(user));
    co_await record(std::move(action), target, actor, std::move(metadata));
    co_return true;
}

QCoro::Task<void> AuthAuditLog::recordFailedSignIn(AppUserEntity user, std::int64_t attempts, bool locked,
                                                   std::string method, std::optional<std::string> purpose) {
    AuditMetadata metadata;
    metadata.emplace("method", method);
    metadata.emplace("attempts", attempts);
    if (purpose) metadata.emplace("purpose", *purpose);
    const std::string target = user.id();
    const std::optional<AppUserEntity> actor(std::move(user));
    const std::string failed = "auth.sign_in_failed";
    co_await record(failed, target, actor, metadata);
    if (locked) {
        const std::string lockedOut = "auth.locked_out";
        co_await record(lockedOut, target, actor, metadata);
    }
}

QCoro::Task<void> AuthAuditLog::record(std::string action, std::string targetId, std::optional<AppUserEntity> actor,
                                       AuditMetadata metadata) {
    const std::string now = orvik_common::time::now_iso8601_utc();
    AuditLogEntity row({.id = orvik_common::ids::new_uuid_v4(),
                        .companyId = workspace_->companyId(),
                        .createdAt = now,
                        .updatedAt = now,
                        .version = 1,
                        .actorId = actor ? std::optional<std::string>(actor->id()) : std::nullopt,
                        .actor = actor ? actor->name() : std::string(),
                        .action = std::move(action),
                        .entity = "app_user",
                        .entityId = std::move(targetId),
                        .metadata = auditMetadataText(metadata)});
    auto repository = workspace_->repository(orvik_native::entities::auditLogEntityCodec(),
                                             orvik_native::workspace::WriteWiring::ActivationRecoveryWrites);
    co_await repository.save(std::move(row));
}

}  // namespace orvik_app::auth
