#include "api/backup/backup_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "orvik_bridge/error/bridge_error.hpp"

namespace orvik_bridge::api::backup {

using error::BridgeError;

std::string system_error_text(int code) { return std::generic_category().message(code); }

bool read_whole_file(const std::string& path, std::string& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = system_error_text(errno);
        return false;
    }
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        bytes.append(buffer, got);
        if (got < sizeof buffer) break;
    }
    const bool failed = std::ferror(file) != 0;
    const int code = errno;
    std::fclose(file);
    if (failed) {
        error = system_error_text(code == 0 ? EIO : code);
        return false;
    }
    return true;
}

orvik_store::backup::OqzBackup read_archive(const std::string& path) {
    std::string bytes;
    std::string failure;
    if (!read_whole_file(path, bytes, failure)) throw BridgeError("could not read the backup " + path + ": " + failure);
    try {
        return orvik_store::backup::read_oqz_backup(bytes);
    } catch (const orvik_store::backup::OqzError& read_error) {
        throw BridgeError(read_error.what());
    }
}

void write_beside(const std::string& path, const std::string& bytes) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code code;
        std::filesystem::create_directories(parent, code);
        if (code) throw BridgeError("could not make " + parent.string() + ": " + code.message());
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) throw BridgeError("could not write " + path + ": " + system_error_text(errno));
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            throw BridgeError("could not write " + path + ": " + system_error_text(code));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) throw BridgeError("could not write " + path + ": " + system_error_text(errno));
}

}  // namespace orvik_bridge::api::backup
