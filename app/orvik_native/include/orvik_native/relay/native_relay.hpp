#pragma once
// The App's thin handle on the core's online shop relay client for one open
// workspace. It adds nothing to the core's answers: outcomes such as a taken
// slug or a conflicting section are answers, not failures.

#include <QCoroTask>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvik_native/relay/relay_records.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

namespace orvik_native::relay {

inline constexpr const char* kRelayUnavailable = "The online shop relay is not available in this version.";

class NativeRelay {
  public:
    explicit NativeRelay(std::shared_ptr<workspace::NativeWorkspace> workspace) : workspace_(std::move(workspace)) {}
    const std::shared_ptr<workspace::NativeWorkspace>& workspace() const { return workspace_; }

    // relayBaseUrl: the relay service's address without a trailing "/".
    QCoro::Task<RelayStatusView> start(std::string relayBaseUrl);
    // Never fails.
    QCoro::Task<bool> stop();
    QCoro::Task<RelayStatusView> status();
    // expiresAt: ISO-8601 UTC; pageJson: the shop page record, "null" when there is none.
    QCoro::Task<void> setAccessToken(std::string expiresAt, std::string pageJson, std::string token);
    // The configuration document as JSON text.
    QCoro::Task<std::string> config();
    // baseRev: the revision the edit started from; none for a first write.
    QCoro::Task<RelayPutResult> putSection(std::string section, std::string json, std::optional<std::int64_t> baseRev);
    QCoro::Task<RelayPutResult> resolveConflict(std::string section, RelayConflictKeep keep);
    // The snapshot the page would publish, as JSON text.
    QCoro::Task<std::string> previewSnapshot();
    // slug: trimmed and lower-cased by the caller.
    QCoro::Task<RelayClaimResult> claimPage(bool enabled, std::optional<std::string> mode, std::string slug,
                                            bool takeover);
    QCoro::Task<RelayLogo> uploadLogo(std::vector<std::uint8_t> bytes);
    QCoro::Task<RelayPublishResult> publishNow();

  private:
    std::shared_ptr<workspace::NativeWorkspace> workspace_;
};

}  // namespace orvik_native::relay
