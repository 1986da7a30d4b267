#pragma once
// Hand-made ZIP archives for the archive reader's tests: entries with the
// methods, flags and attributes that our own writer never produces.

#include <zip.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvik_store::backup::testing {

struct ZipEntry {
    std::string name;
    std::string bytes;
    std::int32_t method = ZIP_CM_STORE;
    const char* password = nullptr;     // encrypts the entry when set
    std::uint32_t unix_mode = 0100644;  // 0120777 marks a symbolic link
};

// The archive's bytes; fails the calling test through an exception when
// libzip refuses an entry.
std::string make_zip(const std::vector<ZipEntry>& entries);

// Every entry name of an archive, in central-directory order.
std::vector<std::string> zip_names(const std::string& archive);

// Replaces every occurrence of from (same length as to) in bytes.
std::string patched(std::string bytes, const std::string& from, const std::string& to);

}  // namespace orvik_store::backup::testing
