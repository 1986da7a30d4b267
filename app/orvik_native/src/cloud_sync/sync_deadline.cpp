#include "orvik_native/cloud_sync/sync_deadline.hpp"

#include <cmath>

#include "orvik_native/cloud_sync/sync_records.hpp"

namespace orvik_native::cloud_sync {

std::int64_t syncDeadlineSeconds(std::chrono::duration<double> limit) {
    const double seconds = limit.count();
    // NaN is no time either.
    if (!(seconds > 0)) throw DeadlineError();
    const double whole = std::trunc(seconds);
    return whole < 1 ? 1 : static_cast<std::int64_t>(whole);
}

std::optional<orvik_common::time::Instant> cloudTime(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    return orvik_common::time::parse_rfc3339(*text);
}

}  // namespace orvik_native::cloud_sync
