#include "support/operations_workspace.hpp"

#include <unistd.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "orvik_bridge/api/workspace/workspace.hpp"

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
    const auto handle = ws::open_workspace_store((folder_ / "workspace.sqlite").string(), kCompany);
    workspace_ = std::make_unique<orvik_native::workspace::NativeWorkspace>(handle, kCompany, lanClient);
}

OperationsWorkspace::~OperationsWorkspace() {
    if (!closed_) ws::close_workspace_store(handle());
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void OperationsWorkspace::closeStore() {
    if (closed_) return;
    ws::close_workspace_store(handle());
    closed_ = true;
}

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
