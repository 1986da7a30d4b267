#pragma once
// The reader and writer of one folder's "workspace.json". Every operation
// runs to its end on the event loop before the next starts, so operations of
// one store never interleave. Writes replace the file in one step (a
// temporary sibling renamed over it): a reader never sees half a document.

#include <QString>

#include <optional>
#include <string>

#include "features/onboarding/workspace_identity.hpp"

namespace orvik_app::onboarding {

class WorkspaceBootstrapStore {
  public:
    explicit WorkspaceBootstrapStore(QString directory) : directory_(std::move(directory)) {}

    const QString& directory() const { return directory_; }
    QString filePath() const;

    // The bootstrap of the folder. No file, or JSON that is no object: a new
    // bootstrap with a new device id, written. A damaged file (not JSON, a
    // member of the wrong type) is reported (damageReport) and replaced by a
    // new bootstrap; the damaged text is kept beside it as
    // "workspace.json.damaged". Throws when the file cannot be written.
    WorkspaceBootstrap read();
    // Reads, then writes the bootstrap with identity active (keeps the device id).
    WorkspaceBootstrap activate(const WorkspaceIdentity& identity);
    // Reads, then writes it without an active workspace.
    WorkspaceBootstrap deactivate();

    // Why the last read replaced the file, if it did.
    const std::optional<std::string>& damageReport() const { return damageReport_; }

  private:
    void write(const WorkspaceBootstrap& bootstrap);

    QString directory_;
    std::optional<std::string> damageReport_;
};

}  // namespace orvik_app::onboarding
