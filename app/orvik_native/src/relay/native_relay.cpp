// Every call here is written over the core's relay operation it belongs to;
// this build has no relay client, so in place of that call each one fails with
// kRelayUnavailable before anything is sent.

#include "orvik_native/relay/native_relay.hpp"

#include "orvik_native/bridge/unavailable.hpp"

namespace orvik_native::relay {

using bridge::missingCoreOperation;

QCoro::Task<RelayStatusView> NativeRelay::start([[maybe_unused]] std::string relayBaseUrl) {
    co_return missingCoreOperation<RelayStatusView>(kRelayUnavailable);
}

QCoro::Task<bool> NativeRelay::stop() { co_return missingCoreOperation<bool>(kRelayUnavailable); }

QCoro::Task<RelayStatusView> NativeRelay::status() {
    co_return missingCoreOperation<RelayStatusView>(kRelayUnavailable);
}

QCoro::Task<void> NativeRelay::setAccessToken([[maybe_unused]] std::string expiresAt,
                                              [[maybe_unused]] std::string pageJson,
                                              [[maybe_unused]] std::string token) {
    missingCoreOperation<void>(kRelayUnavailable);
    co_return;
}

QCoro::Task<std::string> NativeRelay::config() { co_return missingCoreOperation<std::string>(kRelayUnavailable); }

QCoro::Task<RelayPutResult> NativeRelay::putSection([[maybe_unused]] std::string section,
                                                    [[maybe_unused]] std::string json,
                                                    [[maybe_unused]] std::optional<std::int64_t> baseRev) {
    co_return missingCoreOperation<RelayPutResult>(kRelayUnavailable);
}

QCoro::Task<RelayPutResult> NativeRelay::resolveConflict([[maybe_unused]] std::string section,
                                                         [[maybe_unused]] RelayConflictKeep keep) {
    co_return missingCoreOperation<RelayPutResult>(kRelayUnavailable);
}

QCoro::Task<std::string> NativeRelay::previewSnapshot() {
    co_return missingCoreOperation<std::string>(kRelayUnavailable);
}

QCoro::Task<RelayClaimResult> NativeRelay::claimPage([[maybe_unused]] bool enabled,
                                                     [[maybe_unused]] std::optional<std::string> mode,
                                                     [[maybe_unused]] std::string slug,
                                                     [[maybe_unused]] bool takeover) {
    co_return missingCoreOperation<RelayClaimResult>(kRelayUnavailable);
}

QCoro::Task<RelayLogo> NativeRelay::uploadLogo([[maybe_unused]] std::vector<std::uint8_t> bytes) {
    co_return missingCoreOperation<RelayLogo>(kRelayUnavailable);
}

QCoro::Task<RelayPublishResult> NativeRelay::publishNow() {
    co_return missingCoreOperation<RelayPublishResult>(kRelayUnavailable);
}

}  // namespace orvik_native::relay
