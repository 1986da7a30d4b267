#include "store/document_dates.hpp"

namespace orvik_store::store {

std::string local_document_date(orvik_common::time::Instant instant) { return orvik_common::time::local_date(instant); }

std::string document_date_at_offset(orvik_common::time::Instant instant, std::int32_t offset_seconds) {
    return orvik_common::time::date_at_offset(instant, offset_seconds);
}

}  // namespace orvik_store::store
