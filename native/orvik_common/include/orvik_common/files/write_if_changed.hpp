#pragma once
// Writing a generated file so that an unchanged text leaves the file (and its
// time stamp) alone, and a reader never sees it half written.

#include <filesystem>
#include <string>

namespace orvik_common::files {

// Writes text to path through a temporary file beside it and a rename,
// creating the folder as needed; does nothing when the file already holds
// exactly text. Throws std::runtime_error or std::filesystem::filesystem_error.
void write_if_changed(const std::filesystem::path& path, const std::string& text);

}  // namespace orvik_common::files
