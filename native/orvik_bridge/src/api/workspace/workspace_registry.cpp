#include <memory>

#include "orvik_bridge/api/lan/lan_hub_schemas.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::workspace {

using orvik_store::store::Store;
using registry::Open;
using registry::Registry;

Handle open_workspace_store(const std::string& path, const std::string& company_id) {
    return registry::on_workspace_thread([&](Registry& reg) {
        std::shared_ptr<Store> store = Store::open(path, company_id);
        lan::seed_known_hub_schemas(*store);
        return reg.insert(std::move(store));
    });
}

Handle open_memory_workspace_store(const std::string& company_id) {
    return registry::on_workspace_thread([&](Registry& reg) {
        std::shared_ptr<Store> store = Store::open_memory(company_id);
        return reg.insert(std::move(store));
    });
}

void close_workspace_store(Handle handle) {
    registry::on_workspace_thread([handle](Registry& reg) {
        auto found = reg.open.find(handle);
        if (found == reg.open.end()) throw error::BridgeError(error::not_open_message(handle));
        std::unique_ptr<Open> entry = std::move(found->second);
        reg.open.erase(found);
        entry->write_refusal->with([](std::optional<std::string>& refusal) { refusal = error::kWorkspaceClosed; });
        std::exception_ptr rollback_failure;
        if (entry->app_transaction) {
            try {
                entry->store->end(entry->app_transaction->savepoint, false);
            } catch (...) {
                rollback_failure = std::current_exception();
            }
        }
        entry.reset();  // watches end once the store's announcer goes
        if (rollback_failure) std::rethrow_exception(rollback_failure);
    });
}

std::size_t open_workspace_count() {
    return registry::on_workspace_thread([](Registry& reg) { return reg.open.size(); });
}

std::string workspace_company_id(Handle handle) {
    return registry::with_store(handle, [](Store& store) { return store.company_id(); });
}

}  // namespace orvik_bridge::api::workspace
