#include "orvik_bridge/api/lan/lan_hub_schemas.hpp"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "orvik_store/lan_history/hub_schemas.hpp"

namespace orvik_bridge::api::lan {

namespace {

struct KnownHubSchemas {
    std::mutex lock;
    std::map<std::string, std::int64_t, std::less<>> versions;
};

KnownHubSchemas& known() {
    static KnownHubSchemas table;
    return table;
}

}  // namespace

std::optional<std::int64_t> known_hub_schema(const std::string& hub_binding) {
    auto& table = known();
    std::lock_guard guard(table.lock);
    auto found = table.versions.find(hub_binding);
    if (found == table.versions.end()) return std::nullopt;
    return found->second;
}

void seed_known_hub_schemas(orvik_store::store::Store& store) {
    std::vector<std::pair<std::string, std::int64_t>> rows;
    try {
        rows = orvik_store::lan_history::hub_schema_versions(store);
    } catch (...) {
        return;  // no table or an unreadable row: the workspace opens all the same
    }
    auto& table = known();
    std::lock_guard guard(table.lock);
    for (auto& [binding, version] : rows) table.versions[std::move(binding)] = version;
}

void set_and_remember_hub_schema(orvik_store::store::Store& store, std::string_view hub_binding, std::int64_t version) {
    orvik_store::lan_history::set_hub_schema_version(store, hub_binding, version);
    auto& table = known();
    std::lock_guard guard(table.lock);
    table.versions[std::string(hub_binding)] = version;
}

}  // namespace orvik_bridge::api::lan
