#pragma once
// Document dates: the local calendar day ("%Y-%m-%d") of an instant.

#include <cstdint>
#include <string>

#include "orvik_common/time/time_text.hpp"

namespace orvik_store::store {

// The date of the instant in the device's time zone (its offset at that instant).
std::string local_document_date(orvik_common::time::Instant instant);

// The date of the instant at a fixed offset, in seconds east of UTC.
std::string document_date_at_offset(orvik_common::time::Instant instant, std::int32_t offset_seconds);

}  // namespace orvik_store::store
