#pragma once
// The texts of the status in the lock screen's corner: how recently the workspace synced and how
// many joined tills are connected. locale is the active catalogue's name ("en" or "sw").

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace orvik_app::auth {

// "Synced just now", "Synced 5 min ago", or "Synced " + the day-and-time form from an hour on;
// none unless the workspace syncs and has an upload or download time that reads.
std::optional<QString> lockSyncedText(const QString& locale, bool syncsWithCloud,
                                      const std::optional<std::string>& lastUpload,
                                      const std::optional<std::string>& lastDownload, const QDateTime& now);

// "2 of 3 tills connected": a till counts while it was last seen under 2 minutes ago (or in the
// future). None on a hub client or without paired tills.
std::optional<QString> lockTillsText(const QString& locale, bool client, const std::vector<std::string>& lastSeen,
                                     const QDateTime& now);

}  // namespace orvik_app::auth
