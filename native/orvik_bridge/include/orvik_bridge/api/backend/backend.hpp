#pragma once
// Operations that need no open workspace; none of them touches the registry
// or starts the workspace thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik_bridge::api::backend {

struct WorkspaceInfo {
    std::int64_t user_version = 0;
    std::int64_t table_count = 0;
};

// Exactly one of the two is present.
struct TenderOutcome {
    std::optional<double> change;
    std::optional<std::string> refusal;
};

inline constexpr const char* kBackendVersion = "orvik_core 0.1.0";
inline constexpr const char* kTenderShapeMismatch = "each tender needs an amount and a method";
inline constexpr const char* kDeliberatePanic = "deliberate panic to exercise the bridge boundary";

// Once, before any other call: an exception that escapes every handler is
// reported on standard error with its message before the process ends.
void init_app();
std::string backend_version();
// Creates or migrates the file, closes it, then inspects it.
WorkspaceInfo open_workspace(const std::string& path);
// Read-only; never creates the file.
WorkspaceInfo inspect_workspace(const std::string& path);
TenderOutcome plan_tenders(const std::vector<std::string>& accepted_methods, const std::vector<double>& amounts,
                           const std::vector<std::string>& methods, double total_due);
[[noreturn]] void deliberate_panic();

}  // namespace orvik_bridge::api::backend
