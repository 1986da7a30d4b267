#pragma once
// The sentences of the workspace operations whose core side this build lacks.

namespace orvik_native::workspace {

inline constexpr const char* kExpensesUnavailable = "Expense recording is not available in this version.";
inline constexpr const char* kReplenishmentUnavailable = "Replenishment commands are not available in this version.";

}  // namespace orvik_native::workspace
