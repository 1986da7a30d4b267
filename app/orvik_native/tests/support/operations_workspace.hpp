#pragma once
// A real workspace in a fresh temporary folder, opened by NativeWorkspace::open;
// closed and removed with the object.

#include <filesystem>
#include <memory>
#include <string>

#include "orvik_native/workspace/native_workspace.hpp"

namespace operations_test {

inline constexpr const char* kCompany = "co-ops";

class OperationsWorkspace {
  public:
    explicit OperationsWorkspace(bool lanClient = false);
    ~OperationsWorkspace();
    OperationsWorkspace(const OperationsWorkspace&) = delete;
    OperationsWorkspace& operator=(const OperationsWorkspace&) = delete;

    orvik_native::workspace::NativeWorkspace& workspace() { return *workspace_; }
    const std::shared_ptr<orvik_native::workspace::NativeWorkspace>& shared() const { return workspace_; }
    orvik_native::workspace::Handle handle() const { return workspace_->handle(); }
    const std::filesystem::path& folder() const { return folder_; }
    // Closes the workspace now; every later call on the handle fails in the core.
    void closeStore();

    // A business write of a product category, queued in the outbox.
    void saveCategory(const std::string& id, const std::string& name, long long version = 1);
    std::string notOpenSentence() const;

  private:
    std::filesystem::path folder_;
    std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace_;
};

// The message of the exception the call throws, or "(answered)".
template <class F>
std::string failureOf(F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(answered)";
}

}  // namespace operations_test
