// Entry names of an archive decide where unpacked files land: a name taken
// as plain must stay inside its folder once the file system resolves it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "orvik_bridge/api/backup/backup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    if (!orvik_bridge::api::backup::plain_relative_name(name)) return 0;
    const std::filesystem::path folder("/srv/folder");
    const std::filesystem::path resolved = (folder.string() + "/" + name);
    const std::filesystem::path normal = resolved.lexically_normal();
    const auto relative = normal.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == ".." || relative == ".") std::abort();
    return 0;
}
