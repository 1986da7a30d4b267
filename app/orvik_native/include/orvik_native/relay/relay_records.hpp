#pragma once
// The online shop relay client's answers, handed to the App's shop driver as
// the core gives them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik_native::relay {

// The side to keep when a configuration section conflicts.
enum class RelayConflictKeep { Mine, Theirs };
enum class RelayConnectionState { Stopped, NeedsSession, Connecting, Online, Offline, Forbidden };
enum class RelayTransport { Stream, LongPoll };
enum class RelayPutOutcome { Saved, Pending, Conflict, Invalid };
enum class RelayClaimOutcome { Claimed, SlugTaken, BoundToOtherDevice, Invalid, Failed };
enum class RelayPublishOutcome { Published, Unchanged, Skipped };

// The shop page this workspace is bound to.
struct RelayPageBinding {
    std::string slug;
    std::string mode;
    bool enabled = false;
    std::string publicAddress;
    std::string source;
};

struct RelayStatusView {
    RelayConnectionState state = RelayConnectionState::Stopped;
    std::optional<std::string> message;
    std::optional<RelayTransport> transport;
    std::optional<std::string> connectedAt;
    std::optional<std::string> lastEventAt;
    std::int64_t receivedOrders = 0;
    std::optional<RelayPageBinding> page;
    std::optional<std::string> lastError;
};

struct RelayPutResult {
    RelayPutOutcome outcome = RelayPutOutcome::Saved;
    std::optional<std::int64_t> revision;
    std::optional<std::string> currentVersionJson;  // the section's version now, on a conflict
    std::optional<std::string> currentContentJson;  // the section's content now, on a conflict
    std::optional<std::string> invalidCode;
    std::optional<std::string> message;
};

struct RelayClaimResult {
    RelayClaimOutcome outcome = RelayClaimOutcome::Failed;
    std::optional<RelayPageBinding> page;
    std::optional<std::string> ownerLabel;
    std::optional<std::string> message;
};

struct RelayPublishResult {
    RelayPublishOutcome outcome = RelayPublishOutcome::Skipped;
    std::optional<std::int64_t> revision;
    std::optional<std::string> message;
};

struct RelayLogo {
    std::string url;
    std::string contentType;
};

}  // namespace orvik_native::relay
