#include "orvik_native/backups/backup_records.hpp"

#include <functional>

namespace orvik_native::backups {

std::size_t LocalBackupRequest::hashCode() const {
    std::size_t seed = 0;
    for (const std::string* field : {&appVersion, &attachmentsDirectory, &mediaDirectory})
        seed = seed * 31 + std::hash<std::string>{}(*field);
    return seed;
}

std::optional<orvik_common::time::Instant> backupTime(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return orvik_common::time::parse_rfc3339(*text);
}

}  // namespace orvik_native::backups
