#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::workspace {

using registry::Open;

namespace {

constexpr const char* kTerminalSaleIncomplete = "TERMINAL_SALE_TRANSACTION_INCOMPLETE";

std::string name_of(Handle handle) { return "workspace " + std::to_string(handle); }

bool sale_present(orvik_store::store::Store& store, const std::string& id) {
    try {
        return store.entity("sales_orders").by_id(id).has_value();
    } catch (...) {
        return false;
    }
}

void end_transaction(Handle handle, std::uint64_t token, bool commit) {
    registry::with_open(handle, [&](Open& open) {
        if (!open.app_transaction) throw error::BridgeError(name_of(handle) + " has no transaction open");
        if (open.app_transaction->token != token)
            throw error::BridgeError("transaction " + std::to_string(token) + " is not the one open on " +
                                     name_of(handle));
        registry::AppTransaction transaction = std::move(*open.app_transaction);
        open.app_transaction.reset();
        open.current_terminal_group.reset();
        open.origin_preparation.reset();
        std::vector<std::string> sales = std::exchange(open.recorded_sales, {});

        auto& store = *open.store;
        if (commit) {
            for (const auto& id : sales) {
                if (sale_present(store, id)) continue;
                // A till sale is never committed without its sales order.
                store.end(transaction.savepoint, false);
                throw error::BridgeError(kTerminalSaleIncomplete);
            }
        }
        store.end(transaction.savepoint, commit);
    });
}

}  // namespace

std::uint64_t begin_transaction(Handle handle) {
    return registry::with_open(handle, [handle](Open& open) {
        if (open.app_transaction)
            throw error::BridgeError(name_of(handle) +
                                     " already has a transaction open; finish it before beginning another");
        std::uint64_t token = ++open.transaction_counter;
        orvik_store::store::Savepoint savepoint = open.store->begin();
        open.app_transaction = registry::AppTransaction{token, std::move(savepoint)};
        return token;
    });
}

void commit_transaction(Handle handle, std::uint64_t token) { end_transaction(handle, token, true); }

void rollback_transaction(Handle handle, std::uint64_t token) { end_transaction(handle, token, false); }

bool in_transaction(Handle handle) {
    return registry::with_open(handle, [](Open& open) { return open.app_transaction.has_value(); });
}

}  // namespace orvik_bridge::api::workspace
