#pragma once
// The time a driven sync call may run: whole seconds, at least one. The core
// refuses less than a second, and a call without a bound could run for ever.

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvik_native::cloud_sync {

inline constexpr const char* kDeadlineNeedsTime = "a driven sync call needs time to run in";

// A refused limit. what() is kDeadlineNeedsTime; name() the argument, "deadline".
class DeadlineError : public std::invalid_argument {
  public:
    DeadlineError() : std::invalid_argument(kDeadlineNeedsTime) {}
    const char* name() const { return "deadline"; }
};

// Truncated to whole seconds, never below 1: 30 s gives 30, 0.4 s gives 1.
// Zero or less throws DeadlineError.
std::int64_t syncDeadlineSeconds(std::chrono::duration<double> limit);

// The fixed limits of the calls.
inline constexpr std::chrono::seconds kFlushLimit{30};
inline constexpr std::chrono::seconds kPullLimit{120};
inline constexpr std::chrono::seconds kHardSyncLimit{300};
inline constexpr std::chrono::seconds kPullEndpointLimit{15};
inline constexpr std::chrono::seconds kSummaryLimit{30};
inline constexpr std::chrono::seconds kConflictsLimit{30};
inline constexpr std::chrono::seconds kQueueRecoveryLimit{45};
// Items per page of the cloud command inbox.
inline constexpr std::int64_t kCommandPageSize = 25;

}  // namespace orvik_native::cloud_sync
