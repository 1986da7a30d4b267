// The workspace's side operations: the outbox, the audit context, device-local
// purges, command receipts, approval questions and till terminal origins. Each
// adds the handle, encodes maps as JSON text, makes one core call on the
// bridge's workers and decodes the answer.

#include <functional>
#include <nlohmann/json.hpp>

#include "orvik_bridge/api/approvals/approvals.hpp"
#include "orvik_bridge/api/lan/lan_provenance.hpp"
#include "orvik_bridge/api/outbox/outbox.hpp"
#include "orvik_bridge/api/restores/restores.hpp"
#include "orvik_bridge/api/terminal_setup/terminal_setup.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_native/bridge/json_answer.hpp"
#include "orvik_native/bridge/unavailable.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_native/workspace/workspace_unavailable.hpp"

namespace orvik_native::workspace {

namespace api = orvik_bridge::api;
using bridge::onBridge;

// Each call's work is held as a std::function made in a statement of its own:
// a lambda temporary inside the co_await would live in the coroutine frame, and
// GCC 12 destroys such captured temporaries twice.
template <class R>
using CoreWork = std::function<R()>;

// --- outbox --------------------------------------------------------------------

QCoro::Task<std::vector<entities::PendingMutationRow>> NativeWorkspace::pendingMutations() {
    const Handle h = handle_;
    CoreWork<std::string> work = [h] { return api::outbox::pending_mutations(h); };
    const std::string text = co_await onBridge(std::move(work));
    const auto& codec = entities::pendingMutationRowCodec();
    std::vector<entities::PendingMutationRow> rows;
    // Decoded whole before anything is returned: a bad item fails the read.
    for (const auto& item : bridge::objectListAnswer(text, "The outbox")) rows.push_back(codec.fromJson(item));
    co_return rows;
}

QCoro::Task<std::int64_t> NativeWorkspace::pendingMutationCount() {
    const Handle h = handle_;
    CoreWork<std::int64_t> work = [h] { return api::outbox::pending_mutation_count(h); };
    co_return co_await onBridge(std::move(work));
}

std::function<QCoro::Task<std::int64_t>()> NativeWorkspace::pendingMutationCounter() {
    return [this] { return pendingMutationCount(); };
}

QCoro::Task<std::set<std::string>> NativeWorkspace::pendingRecordIds(std::string table) {
    const Handle h = handle_;
    CoreWork<std::vector<std::string>> work = [h, table] { return api::outbox::pending_record_ids(h, table); };
    std::vector<std::string> ids = co_await onBridge(std::move(work));
    co_return std::set<std::string>(std::make_move_iterator(ids.begin()), std::make_move_iterator(ids.end()));
}

QCoro::Task<std::int64_t> NativeWorkspace::forgetPending(std::vector<std::string> ids) {
    const Handle h = handle_;
    CoreWork<std::int64_t> work = [h, ids] { return api::outbox::forget_pending_removed(h, ids); };
    co_return co_await onBridge(std::move(work));
}

// --- audit context and local purges -----------------------------------------------

QCoro::Task<void> NativeWorkspace::tellActivity(std::optional<std::string> actorId,
                                                std::optional<std::string> actorName,
                                                std::optional<std::string> deviceId,
                                                std::optional<std::string> deviceName,
                                                std::optional<std::string> terminalName) {
    ActivityContext next{std::move(actorId), std::move(actorName), std::move(deviceId), std::move(deviceName),
                         std::move(terminalName)};
    if (lastActivity_ && *lastActivity_ == next) co_return;
    const Handle h = handle_;
    CoreWork<void> work = [h, next] {
        api::workspace::set_activity_context(h, next[0], next[1], next[2], next[3], next[4]);
    };
    co_await onBridge(std::move(work));
    // Only a context the core took is remembered: after a failure the next call sends again.
    lastActivity_ = std::move(next);
}

QCoro::Task<LocalPurge> NativeWorkspace::purgeLocalRows(std::vector<std::string> ids, std::string table) {
    const Handle h = handle_;
    CoreWork<void> work = [h, table, ids] {
        api::restores::purge_local_rows(h, table, ids, api::restores::PurgeReason::ReplacedByAdoptedIdentity);
    };
    co_await onBridge(std::move(work));
    co_return LocalPurge{};
}

// --- commands with receipts and approvals ------------------------------------------

QCoro::Task<nlohmann::json> NativeWorkspace::postExpense([[maybe_unused]] std::string actorId,
                                                         [[maybe_unused]] nlohmann::json command,
                                                         [[maybe_unused]] std::string deviceId,
                                                         [[maybe_unused]] std::string requestId) {
    // The write wiring is sent only together with the core call, so nothing goes out ahead of it.
    const std::string receipt = bridge::missingCoreOperation<std::string>(kExpensesUnavailable);
    co_return bridge::objectAnswer(receipt, "The expense receipt");
}

QCoro::Task<nlohmann::json> NativeWorkspace::replenishmentCommand([[maybe_unused]] std::string actorId,
                                                                  [[maybe_unused]] nlohmann::json command,
                                                                  [[maybe_unused]] std::string deviceId,
                                                                  [[maybe_unused]] std::string requestId) {
    const std::string receipt = bridge::missingCoreOperation<std::string>(kReplenishmentUnavailable);
    co_return bridge::objectAnswer(receipt, "The replenishment receipt");
}

QCoro::Task<nlohmann::json> NativeWorkspace::expenseOptions() {
    const std::string options = bridge::missingCoreOperation<std::string>(kExpensesUnavailable);
    co_return bridge::objectAnswer(options, "The expense options");
}

QCoro::Task<bool> NativeWorkspace::approvalRequired(std::string actorId, std::string action, nlohmann::json context) {
    const Handle h = handle_;
    const std::string facts = orvik_common::json::write_json(context, orvik_common::json::NumberStyle::EcmaScript);
    CoreWork<bool> work = [h, action, actorId, facts] {
        return api::approvals::approval_required(h, action, actorId, facts);
    };
    co_return co_await onBridge(std::move(work));
}

// --- till terminals ----------------------------------------------------------------

QCoro::Task<nlohmann::json> NativeWorkspace::posTerminalAssignment(std::optional<std::string> connection,
                                                                   std::optional<std::string> deviceId) {
    const Handle h = handle_;
    CoreWork<std::string> work = [h, deviceId, connection] {
        return api::terminal_setup::pos_terminal_assignment(h, deviceId, connection);
    };
    const std::string answer = co_await onBridge(std::move(work));
    co_return bridge::objectAnswer(answer, "The terminal assignment");
}

QCoro::Task<void> NativeWorkspace::configureTerminalHub(std::string deviceId, std::string deviceLabel) {
    const Handle h = handle_;
    CoreWork<void> work = [h, deviceId, deviceLabel] {
        api::terminal_setup::configure_terminal_hub(h, deviceId, deviceLabel);
    };
    co_await onBridge(std::move(work));
}

QCoro::Task<std::string> NativeWorkspace::preparePosTerminalOrigin(std::optional<std::string> connection) {
    const Handle h = handle_;
    CoreWork<std::string> work = [h, connection] {
        return api::terminal_setup::prepare_pos_terminal_origin(h, connection);
    };
    co_return co_await onBridge(std::move(work));
}

QCoro::Task<void> NativeWorkspace::recordPosSaleOrigin(std::string origin, std::string salesOrderId) {
    const Handle h = handle_;
    CoreWork<void> work = [h, salesOrderId, origin] {
        api::terminal_setup::record_pos_sale_origin(h, salesOrderId, origin);
    };
    co_await onBridge(std::move(work));
}

QCoro::Task<nlohmann::json> NativeWorkspace::captureLanBusinessProvenance() {
    const Handle h = handle_;
    CoreWork<std::string> work = [h] { return api::lan::capture_lan_business_provenance(h); };
    const std::string answer = co_await onBridge(std::move(work));
    co_return bridge::objectAnswer(answer, "The LAN business provenance");
}

}  // namespace orvik_native::workspace
