#include "orvik_native/workspace/workspace_transaction.hpp"

#include <unordered_map>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_native/bridge/bridge_call.hpp"

#include "bridge_task.hpp"

namespace orvik_native::workspace {

namespace {

// Handle -> completion of the last transaction queued for it. Used from the
// event loop only.
std::unordered_map<Handle, Completion>& transaction_tails() {
    static std::unordered_map<Handle, Completion> tails;
    return tails;
}

}  // namespace

namespace detail {

TransactionTicket enqueueTransaction(Handle handle) {
    TransactionTicket ticket;
    auto& tails = transaction_tails();
    auto found = tails.find(handle);
    if (found != tails.end()) {
        ticket.before = found->second;
        found->second = ticket.mine;
    } else {
        tails.emplace(handle, ticket.mine);
    }
    return ticket;
}

void finishTransaction(Handle handle, const TransactionTicket& ticket) {
    Completion mine = ticket.mine;
    mine.complete();
    auto& tails = transaction_tails();
    auto found = tails.find(handle);
    if (found != tails.end() && found->second.same(ticket.mine)) tails.erase(found);
}

QCoro::Task<std::uint64_t> beginTransaction(Handle handle) {
    return callCore(&orvik_bridge::api::workspace::begin_transaction, handle);
}

QCoro::Task<void> commitTransaction(Handle handle, std::uint64_t id) {
    return callCore(&orvik_bridge::api::workspace::commit_transaction, handle, id);
}

QCoro::Task<void> rollbackQuietly(Handle handle, std::uint64_t id) {
    try {
        co_await callCore(&orvik_bridge::api::workspace::rollback_transaction, handle, id);
    } catch (...) {
        // The action's own error is the one the caller hears.
    }
}

}  // namespace detail

std::size_t queuedTransactionHandles() { return transaction_tails().size(); }

bool hasTransactionQueue(Handle handle) { return transaction_tails().contains(handle); }

}  // namespace orvik_native::workspace
