#pragma once
// Moves the data an older install left under the app's earlier identifier into the current
// application-support folder, once, and never over data that is already there.

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace orvik_app::sandbox_migration {

// The folder name under which the earlier build kept its data.
inline constexpr const char* kEarlierAppId = "orvik";

// True when the folder exists and holds at least one entry.
bool hasEntries(const std::filesystem::path& folder);
// Creates target (with parents) and copies folders and regular files of source into it,
// recursively; links and every other kind of entry are skipped.
void copyTree(const std::filesystem::path& source, const std::filesystem::path& target);
// Copies source into target through "<target>.migrating" and a rename. False (nothing done)
// when source is missing or target already holds anything. A failure removes the staging
// folder and is thrown on; the source is never changed.
bool migrateLegacyContainerData(const std::filesystem::path& source, const std::filesystem::path& target);

// The two places an earlier install kept its data, under home: its own support folder, then
// its sandbox container's.
std::vector<std::filesystem::path> legacyDataFolders(const std::filesystem::path& home);
// True when the support folder lies inside a sandbox container (a "Containers" component).
bool runsSandboxed(const std::filesystem::path& target);

// Runs the migration into target: nothing when sandboxed or home is unset or empty; both
// legacy folders in turn, stopping at the first failure, which goes to `log` as
// "Sandbox container migration failed: <error>". Never throws.
void migrateSandboxContainer(const std::filesystem::path& target, const std::optional<QString>& home,
                             const std::function<void(const QString&)>& log);
// The same for this process: the app's writable data folder and $HOME, logged to the debug log.
void migrateSandboxContainer();

}  // namespace orvik_app::sandbox_migration
