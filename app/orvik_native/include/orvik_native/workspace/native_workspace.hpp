#pragma once
// One open workspace store on the App side: its handle in orvik_bridge, the
// company it was opened for, its LAN-client flag and its change hub. Every
// operation is asynchronous: the bridge call runs on a worker and the caller
// resumes on the App's event loop (orvik_native/bridge/bridge_call.hpp).
// All members are used from the App's event loop only.

#include <QCoroTask>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvik_native::entities {
class PendingMutationRow;
}

namespace orvik_native::workspace {

using Handle = std::int64_t;

// The answer of purgeLocalRows: it carries nothing; it says the purge is done.
struct LocalPurge {};

class NativeWorkspace {
  public:
    // --- opening, closing, reads and repositories ------------------------------
    // Over a handle the caller has opened; stands in until opening lands here.
    NativeWorkspace(Handle handle, std::string companyId, bool lanClient = false)
        : handle_(handle), companyId_(std::move(companyId)), lanClient_(lanClient) {}
    Handle handle() const { return handle_; }
    const std::string& companyId() const { return companyId_; }
    bool lanClient() const { return lanClient_; }

    // --- workspace operations (outbox, audit context, till terminal) -----------
    // Maps are JSON objects; an answer of another shape fails with
    // bridge::AnswerTypeError. Core failures arrive unchanged, never retried.

    // The outbox in upload order (orvik_native/entities/entities.hpp).
    QCoro::Task<std::vector<entities::PendingMutationRow>> pendingMutations();
    QCoro::Task<std::int64_t> pendingMutationCount();
    // pendingMutationCount bound to this workspace, as a watch's load function.
    std::function<QCoro::Task<std::int64_t>()> pendingMutationCounter();
    QCoro::Task<std::set<std::string>> pendingRecordIds(std::string table);
    // How many items were removed. An empty list is still sent.
    QCoro::Task<std::int64_t> forgetPending(std::vector<std::string> ids);

    // Sends the audit context unless it equals the one last sent successfully.
    QCoro::Task<void> tellActivity(std::optional<std::string> actorId, std::optional<std::string> actorName,
                                   std::optional<std::string> deviceId, std::optional<std::string> deviceName,
                                   std::optional<std::string> terminalName);
    // Hard-deletes device-local sign-in rows; the core refuses business tables.
    QCoro::Task<LocalPurge> purgeLocalRows(std::vector<std::string> ids, std::string table);

    QCoro::Task<nlohmann::json> postExpense(std::string actorId, nlohmann::json command, std::string deviceId,
                                            std::string requestId);
    QCoro::Task<nlohmann::json> replenishmentCommand(std::string actorId, nlohmann::json command, std::string deviceId,
                                                     std::string requestId);
    QCoro::Task<nlohmann::json> expenseOptions();
    QCoro::Task<bool> approvalRequired(std::string actorId, std::string action, nlohmann::json context);

    // connection: the device's LAN hub connection text, absent when it is no LAN client.
    QCoro::Task<nlohmann::json> posTerminalAssignment(std::optional<std::string> connection,
                                                      std::optional<std::string> deviceId);
    QCoro::Task<void> configureTerminalHub(std::string deviceId, std::string deviceLabel);
    // The origin's JSON text, or the text "null" when none can be recorded yet.
    QCoro::Task<std::string> preparePosTerminalOrigin(std::optional<std::string> connection = std::nullopt);
    // Inside the sale's transaction.
    QCoro::Task<void> recordPosSaleOrigin(std::string origin, std::string salesOrderId);
    QCoro::Task<nlohmann::json> captureLanBusinessProvenance();

  private:
    // actor id, actor name, device id, device name, terminal name
    using ActivityContext = std::array<std::optional<std::string>, 5>;
    // Absent until the first successful tellActivity.
    std::optional<ActivityContext> lastActivity_;

  private:
    Handle handle_ = 0;
    std::string companyId_;
    bool lanClient_ = false;
};

}  // namespace orvik_native::workspace
