#include "features/onboarding/workspace_identity.hpp"

#include <QDir>
#include <QRandomGenerator>

#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "orvik_native/workspace/native_workspace.hpp"

namespace orvik_app::onboarding {

namespace {

std::string identityStringMember(const nlohmann::ordered_json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        throw std::runtime_error(std::string("The workspace record's \"") + key + "\" is not a text.");
    }
    return found->get<std::string>();
}

}  // namespace

WorkspaceIdentity WorkspaceIdentity::fromJson(const nlohmann::ordered_json& object) {
    return {identityStringMember(object, "workspaceId"), identityStringMember(object, "companyId")};
}

nlohmann::ordered_json WorkspaceIdentity::toJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["workspaceId"] = workspaceId;
    object["companyId"] = companyId;
    return object;
}

std::function<QCoro::Task<void>()>& WorkspaceIdentity::beforeOpen() {
    static std::function<QCoro::Task<void>()> hook = []() -> QCoro::Task<void> { co_return; };
    return hook;
}

QCoro::Task<std::shared_ptr<orvik_native::workspace::NativeWorkspace>> WorkspaceIdentity::open(QString root,
                                                                                               bool lanClient) const {
    const WorkspaceIdentity identity = *this;  // the caller's object may be gone after the first wait
    auto gate = beforeOpen()();
    co_await gate;
    const QString folder = QDir(root).filePath(QStringLiteral("workspaces"));
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error("The folder " + folder.toStdString() + " could not be created.");
    }
    const QString path =
        QDir(folder).filePath(QString::fromStdString(identity.workspaceId) + QStringLiteral(".sqlite"));
    auto opening = orvik_native::workspace::NativeWorkspace::open(identity.companyId, lanClient, path.toStdString());
    co_return co_await opening;
}

WorkspaceBootstrap WorkspaceBootstrap::fromJson(const nlohmann::ordered_json& object) {
    WorkspaceBootstrap bootstrap;
    bootstrap.deviceId = identityStringMember(object, "deviceId");
    const auto active = object.find("activeWorkspace");
    if (active != object.end() && active->is_object()) bootstrap.activeWorkspace = WorkspaceIdentity::fromJson(*active);
    return bootstrap;
}

nlohmann::ordered_json WorkspaceBootstrap::toJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["deviceId"] = deviceId;
    if (activeWorkspace) object["activeWorkspace"] = activeWorkspace->toJson();
    return object;
}

std::string newDeviceId() {
    std::string id = "device-";
    for (int i = 0; i < 8; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned>(QRandomGenerator::system()->bounded(256)));
        id += pair;
    }
    return id;
}

}  // namespace orvik_app::onboarding
