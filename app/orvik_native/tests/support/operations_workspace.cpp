#include "support/operations_workspace.hpp"

#include <unistd.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_native/bridge/wait_for.hpp"

namespace operations_test {

namespace ws = orvik_bridge::api::workspace;

namespace {

std::filesystem::path operations_fresh_folder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("orvik-native-ops-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

OperationsWorkspace::OperationsWorkspace(bool lanClient) : folder_(operations_fresh_folder()) {
    workspace_ = orvik_native::bridge::waitForTask(
        orvik_native::workspace::NativeWorkspace::open(kCompany, lanClient, (folder_ / "workspace.sqlite").string()));
}

OperationsWorkspace::~OperationsWorkspace() {
    // A second close returns at once.
    orvik_native::bridge::waitForTask(workspace_->close());
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void OperationsWorkspace::closeStore() { orvik_native::bridge::waitForTask(workspace_->close()); }

void OperationsWorkspace::saveCategory(const std::string& id, const std::string& name, long long version) {
    nlohmann::json row = {{"id", id},
                          {"company_id", kCompany},
                          {"created_at", "2026-01-01T00:00:00.000Z"},
                          {"updated_at", "2026-01-01T00:00:00.000Z"},
                          {"version", version},
                          {"name", name}};
    ws::save_row(handle(), "product_categories", row.dump(), ws::kBusinessData);
}

std::string OperationsWorkspace::notOpenSentence() const {
    return "workspace " + std::to_string(workspace_->handle()) + " is not open";
}

}  // namespace operations_test
