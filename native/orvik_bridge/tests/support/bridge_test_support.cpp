#include "support/bridge_test_support.hpp"

#include <atomic>
#include <exception>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/store/store.hpp"

namespace bridge_test {

std::string category_row(const std::string& id, const std::string& name, long long version) {
    nlohmann::json row = {{"id", id},
                          {"company_id", kCompany},
                          {"created_at", "2026-01-01T00:00:00.000Z"},
                          {"updated_at", "2026-01-01T00:00:00.000Z"},
                          {"version", version},
                          {"name", name}};
    return row.dump();
}

long long queued_count(long long handle) {
    return orvik_bridge::registry::with_store(handle, [](orvik_store::store::Store& store) {
        return store.connection().query_int("SELECT COUNT(*) FROM pending_mutations");
    });
}

std::string failure_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(answered)";
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("orvik-bridge-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace bridge_test
