#pragma once
// Small helpers shared by the bridge tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace bridge_test {

inline constexpr const char* kCompany = "co-1";

// A row of "product_categories" as the App would send it.
std::string category_row(const std::string& id, const std::string& name, long long version = 1);

// Rows of "pending_mutations" in the workspace.
long long queued_count(long long handle);

// The sentence a failing call throws, or "(answered)".
std::string failure_of(const std::function<void()>& call);

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace bridge_test
