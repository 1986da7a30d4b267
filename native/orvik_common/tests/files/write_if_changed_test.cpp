#include "orvik_common/files/write_if_changed.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace orvik_common::files {
namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WriteIfChangedTest, WritesNewTextAndLeavesTheSameTextAlone) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("orvik-write-if-changed-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const auto path = folder / "deep" / "generated.hpp";
    write_if_changed(path, std::string("one\0two", 7));
    EXPECT_EQ(read_file(path), std::string("one\0two", 7));

    const auto stamp = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, stamp - std::chrono::hours(1));
    write_if_changed(path, std::string("one\0two", 7));
    EXPECT_EQ(std::filesystem::last_write_time(path), stamp - std::chrono::hours(1))
        << "unchanged text, untouched file";

    write_if_changed(path, "three");
    EXPECT_EQ(read_file(path), "three");
    EXPECT_FALSE(std::filesystem::exists(folder / "deep" / "generated.hpp.tmp"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvik_common::files
