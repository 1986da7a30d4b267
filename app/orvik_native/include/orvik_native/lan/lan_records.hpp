#pragma once
// What the App keeps of the LAN hub's and the LAN client's answers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik_native::lan {

// The answer of filling a till's cache from the hub.
struct LanBootstrap {
    std::optional<std::string> revision;  // the hub's data revision
    // What the hub offers.
    bool replenishment = false;
    bool tillEvents = false;
    bool activityEvents = false;
};

// A queued write the hub refused. The App reads the first and the last text.
struct LanRefusedWrite {
    std::string mutationId;  // the refused outbox item
    std::string table;
    std::string recordId;
    std::string message;  // the hub's message
};

// The answer of sending a till's queued writes.
struct LanDrain {
    std::int64_t sent = 0;
    std::vector<LanRefusedWrite> refused;
};

enum class LanHubReachability {
    Connected,
    Unpaired,
    Unreachable,
    Untrusted,  // the certificate does not match the pinned fingerprint
};

// The hub server's state on the hosting device.
struct LanHubStatus {
    bool running = false;
    bool onboarded = false;
    std::optional<std::int64_t> port;
    std::string host;
    std::vector<std::string> lanUrls;  // the hub's addresses on the local networks
    std::int64_t pairedClientCount = 0;
    std::optional<std::string> pairingCode;  // the six digits a new till must type
    std::optional<std::string> error;        // why hosting is not working
    std::optional<std::string> fingerprint;  // the certificate's SHA-256

    std::optional<std::string> primaryLanUrl() const {
        if (lanUrls.empty()) return std::nullopt;
        return lanUrls.front();
    }
};

// One paired till, as the core lists it.
struct LanPairedClient {
    std::string clientId;
    std::string clientName;
    std::string deviceId;
    std::string pairedAt;
    std::string lastSeenAt;
};

}  // namespace orvik_native::lan
