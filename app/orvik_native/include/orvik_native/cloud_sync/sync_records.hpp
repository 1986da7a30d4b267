#pragma once
// What the App keeps of the cloud sync engine's answers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvik_common/time/time_text.hpp"

namespace orvik_native::cloud_sync {

// The endpoints, token and device the workspace is bound to; handed to the
// core unchanged.
struct CloudSyncSetup {
    std::string token;
    std::string uploadEndpoint;
    std::string shapeBaseUrl;
    std::string statusEndpoint;
    std::optional<std::string> summaryEndpoint;
    std::optional<std::string> pullEndpoint;
    std::optional<std::string> deviceId;
    std::optional<std::string> workspacePath;
};

// The answer of an upload.
struct SyncFlush {
    std::int64_t uploaded = 0;         // items the cloud took in this call
    std::int64_t pending = 0;          // items still waiting
    std::optional<std::string> error;  // why the upload stopped, when it did
};

// The answer of a download: the App relies only on the call completing.
struct SyncPull {};

enum class SyncTablePhaseView { Waiting, Downloading, Complete, Failed };

struct SyncTableProgress {
    std::string table;
    SyncTablePhaseView phase = SyncTablePhaseView::Waiting;
    std::int64_t rowsApplied = 0;
};

// The engine's state for the workspace. Default-made it is the App's initial
// status, used until the core has answered.
struct SyncStatus {
    bool configured = false;
    std::int64_t pending = 0;
    bool uploading = false;
    std::optional<std::string> lastUploadAt;  // RFC 3339
    std::optional<std::string> lastUploadError;
    std::int64_t failedPolls = 0;  // download polls in a row that failed
    bool pollUnreachable = false;  // those failures were network failures, not refusals
    std::optional<std::string> lastPollError;
    std::optional<std::string> lastPullAt;  // RFC 3339
    bool downloading = false;               // the first full download is running
    std::vector<SyncTableProgress> tables;
    double downloadProgress = 0;         // 0 to 1
    std::optional<std::string> problem;  // the sentence the shell shows when sync needs attention
};

struct CloudTableSummary {
    std::string table;
    std::int64_t count = 0;
};

// The cloud's view of the workspace.
struct CloudSummary {
    std::vector<CloudTableSummary> tables;
    std::optional<orvik_common::time::Instant> updatedAt;
    std::int64_t recordCount = 0;
    bool empty = false;                         // the cloud holds nothing for the workspace yet
    std::vector<CloudTableSummary> highlights;  // table counts the core picks for display, in its order
};

// A record to ask the cloud about.
struct CloudRecordRefView {
    std::string table;
    std::string id;
};

struct CloudConflictRecord {
    std::string table;
    std::string id;
    std::optional<orvik_common::time::Instant> updatedAt;
    std::optional<std::int64_t> version;
    bool deleted = false;
    std::optional<std::string> label;
};

// A time text of the cloud's answers as an instant; none for a missing,
// empty or unreadable text.
std::optional<orvik_common::time::Instant> cloudTime(const std::optional<std::string>& text);

}  // namespace orvik_native::cloud_sync
