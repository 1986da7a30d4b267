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
#include "orvik_native/bridge/json_answer.hpp"
#include "orvik_native/bridge/unavailable.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "workspace/bridge_task.hpp"
#include "orvik_native/workspace/workspace_unavailable.hpp"

namespace orvik_native::workspace {

namespace api = orvik_bridge::api;

// --- outbox --------------------------------------------------------------------

QCoro::Task<std::vector<entities::PendingMutationRow>> NativeWorkspace::pendingMutations() {
    const std::string text = co_await callCore(&api::outbox::pending_mutations, handle_);
    co_return decodeRows(entities::pendingMutationRowCodec(), text);
}

QCoro::Task<std::int64_t> NativeWorkspace::pendingMutationCount() {
    co_return co_await callCore(&api::outbox::pending_mutation_count, handle_);
}

std::function<QCoro::Task<std::int64_t>()> NativeWorkspace::pendingMutationCounter() {
    return [self = shared_from_this()] { return self->pendingMutationCount(); };
}

QCoro::Task<std::set<std::string>> NativeWorkspace::pendingRecordIds(std::string table) {
    std::vector<std::string> ids = co_await callCore(&api::outbox::pending_record_ids, handle_, std::move(table));
    co_return std::set<std::string>(std::make_move_iterator(ids.begin()), std::make_move_iterator(ids.end()));
}

QCoro::Task<std::int64_t> NativeWorkspace::forgetPending(std::vector<std::string> ids) {
    co_return co_await callCore(&api::outbox::forget_pending_removed, handle_, std::move(ids));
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
    co_await callCore(&api::workspace::set_activity_context, handle_, next[0], next[1], next[2], next[3], next[4]);
    // Only a context the core took is remembered: after a failure the next call sends again.
    lastActivity_ = std::move(next);
}

QCoro::Task<LocalPurge> NativeWorkspace::purgeLocalRows(std::vector<std::string> ids, std::string table) {
    co_await callCore(&api::restores::purge_local_rows, handle_, std::move(table), std::move(ids),
                      api::restores::PurgeReason::ReplacedByAdoptedIdentity);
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
    std::string facts = orvik_common::json::write_json(context, orvik_common::json::NumberStyle::EcmaScript);
    co_return co_await callCore(&api::approvals::approval_required, handle_, std::move(action), std::move(actorId),
                                std::move(facts));
}

// --- till terminals ----------------------------------------------------------------

QCoro::Task<nlohmann::json> NativeWorkspace::posTerminalAssignment(std::optional<std::string> connection,
                                                                   std::optional<std::string> deviceId) {
    const std::string answer = co_await callCore(&api::terminal_setup::pos_terminal_assignment, handle_,
                                                 std::move(deviceId), std::move(connection));
    co_return bridge::objectAnswer(answer, "The terminal assignment");
}

QCoro::Task<void> NativeWorkspace::configureTerminalHub(std::string deviceId, std::string deviceLabel) {
    co_await callCore(&api::terminal_setup::configure_terminal_hub, handle_, std::move(deviceId),
                      std::move(deviceLabel));
}

QCoro::Task<std::string> NativeWorkspace::preparePosTerminalOrigin(std::optional<std::string> connection) {
    co_return co_await callCore(&api::terminal_setup::prepare_pos_terminal_origin, handle_, std::move(connection));
}

QCoro::Task<void> NativeWorkspace::recordPosSaleOrigin(std::string origin, std::string salesOrderId) {
    co_await callCore(&api::terminal_setup::record_pos_sale_origin, handle_, std::move(salesOrderId),
                      std::move(origin));
}

QCoro::Task<nlohmann::json> NativeWorkspace::captureLanBusinessProvenance() {
    const std::string answer = co_await callCore(&api::lan::capture_lan_business_provenance, handle_);
    co_return bridge::objectAnswer(answer, "The LAN business provenance");
}

}  // namespace orvik_native::workspace
