#pragma once
// One open workspace store on the App side: its handle in orvik_bridge, the
// company it was opened for, its LAN-client flag and its change hub. Every
// operation is asynchronous: the bridge call runs on a worker and the caller
// resumes on the App's event loop (orvik_native/bridge/bridge_call.hpp).
// All members are used from the App's event loop only.

#include <QCoroTask>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace orvik_native::workspace {

using Handle = std::int64_t;

class NativeWorkspace {
  public:
    // --- opening, closing, reads and repositories ------------------------------
    Handle handle() const { return handle_; }
    const std::string& companyId() const { return companyId_; }
    bool lanClient() const { return lanClient_; }

    // --- workspace operations (outbox, audit context, till terminal) -----------

  private:
    Handle handle_ = 0;
    std::string companyId_;
    bool lanClient_ = false;
};

}  // namespace orvik_native::workspace
