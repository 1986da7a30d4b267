#pragma once
// Failures that cross the bridge. BridgeError is the general error of an
// operation (one sentence); WorkspacePanic is raised by the job queue itself
// when the workspace thread cannot answer.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvik_bridge::error {

class BridgeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class WorkspacePanic : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kThreadMustStart = "the workspace thread must start";
inline constexpr const char* kRuntimeMustStart = "the workspace runtime must start";
inline constexpr const char* kThreadOutlivesProcess = "the workspace thread outlives the process";
inline constexpr const char* kThreadStoppedAnswering = "the workspace thread stopped answering";
inline constexpr const char* kCalledFromWorkspaceThread = "a workspace job may not wait for another workspace job";
inline constexpr const char* kWorkspaceClosed = "This workspace was closed.";

// "workspace {handle} is not open"
std::string not_open_message(std::int64_t handle);

}  // namespace orvik_bridge::error
