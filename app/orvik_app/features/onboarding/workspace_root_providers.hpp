#pragma once
// Where the installation keeps its workspaces and which one is active: the
// installation root, the workspace root (the root, or a demo's own folder),
// the bootstrap store of "workspace.json" and its bootstrap, and the fixed
// development switches the store opening reads.

#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "features/onboarding/workspace_bootstrap_store.hpp"
#include "features/onboarding/workspace_identity.hpp"
#include "providers/provider.hpp"

namespace orvik_app::onboarding {

// An open demo: its sample workspace inside its own folder.
struct DemoSession {
    WorkspaceIdentity workspace;
    QString folder;

    bool operator==(const DemoSession&) const = default;
    // The session's workspace is identity and its folder is root.
    bool holds(const WorkspaceIdentity& identity, const QString& root) const;
};

// ORVIK_WORKSPACE_DIR (trimmed) when set and not blank, created and probed
// for writing; otherwise the application-support folder. Fails with the
// sentence naming the path when the folder cannot be written.
QCoro::Task<QString> resolveWorkspaceRoot(std::optional<QString> configured, QString appSupport);

extern const providers::FutureProvider<QString> installationRootDirectoryProvider;
// None until the demo entry opens one.
extern const providers::Provider<std::optional<DemoSession>> demoSessionProvider;
extern const providers::FutureProvider<QString> workspaceRootDirectoryProvider;
extern const providers::FutureProvider<std::shared_ptr<WorkspaceBootstrapStore>> workspaceBootstrapStoreProvider;
// Invalidate it after writing through the store.
extern const providers::FutureProvider<WorkspaceBootstrap> workspaceBootstrapProvider;
// False in this build.
extern const providers::Provider<bool> developmentBuildProvider;
// "owner".
extern const providers::Provider<std::string> developmentUserRoleProvider;

}  // namespace orvik_app::onboarding
