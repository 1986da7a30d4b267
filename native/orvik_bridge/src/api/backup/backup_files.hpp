#pragma once
// File helpers of the backup operations: whole-file reads, writes beside a
// folder that may not exist yet, and the system's error texts.

#include <string>

#include "orvik_store/backup/oqz_backup.hpp"

namespace orvik_bridge::api::backup {

// The whole file, or nothing with the system's error text in `error`.
bool read_whole_file(const std::string& path, std::string& bytes, std::string& error);
// The archive read from the file, or BridgeError ("could not read the
// backup {path}: {error}" or the reader's own text).
orvik_store::backup::OqzBackup read_archive(const std::string& path);
// Creates the parent folders, then writes the bytes to the path, replacing
// any file there. Never follows a link at the file itself.
void write_beside(const std::string& path, const std::string& bytes);
// The text of errno.
std::string system_error_text(int code);

}  // namespace orvik_bridge::api::backup
