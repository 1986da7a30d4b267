#pragma once
// Which workspace a device uses: the identity of a workspace, the bootstrap
// record of "workspace.json" (device id and active workspace) and opening a
// workspace's database under a root folder.

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace orvik_native::workspace {
class NativeWorkspace;
}

namespace orvik_app::onboarding {

struct WorkspaceIdentity {
    std::string workspaceId;  // also the database's file name without ".sqlite"
    std::string companyId;

    bool operator==(const WorkspaceIdentity&) const = default;

    // Throws std::runtime_error (a type error) unless both members are strings.
    static WorkspaceIdentity fromJson(const nlohmann::ordered_json& object);
    nlohmann::ordered_json toJson() const;

    // Awaits beforeOpen(), creates "workspaces" under root and opens
    // "workspaces/<workspaceId>.sqlite" for the company; failures pass on.
    QCoro::Task<std::shared_ptr<orvik_native::workspace::NativeWorkspace>> open(QString root, bool lanClient) const;

    // Awaited before every open; start-up replaces it (the update health
    // gate). Starts as a hook that completes at once.
    static std::function<QCoro::Task<void>()>& beforeOpen();
};

struct WorkspaceBootstrap {
    std::string deviceId;  // "device-" and 16 lower-case hex digits, never changed once made
    std::optional<WorkspaceIdentity> activeWorkspace;

    bool operator==(const WorkspaceBootstrap&) const = default;

    WorkspaceBootstrap activate(WorkspaceIdentity identity) const { return {deviceId, std::move(identity)}; }
    WorkspaceBootstrap deactivate() const { return {deviceId, std::nullopt}; }

    // Throws std::runtime_error unless "deviceId" is a string; an
    // "activeWorkspace" that is no object reads as none.
    static WorkspaceBootstrap fromJson(const nlohmann::ordered_json& object);
    nlohmann::ordered_json toJson() const;
};

// "device-" and 16 lower-case hex digits from the secure random source.
std::string newDeviceId();

}  // namespace orvik_app::onboarding
