#include "orvik_bridge/api/lists/lists.hpp"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "orvik_bridge/registry/registry.hpp"
#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/list_query/list_query.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::lists {

namespace {

using Key = std::pair<Handle, std::string>;

// The newest token asked per list instance, for the whole process.
struct Newest {
    std::mutex mutex;
    std::map<Key, std::uint64_t> tokens;
};

Newest& newest() {
    static auto* table = new Newest;  // outlives every worker thread
    return *table;
}

struct Tracking {
    std::string instance;
    std::uint64_t token;
};

std::optional<Tracking> tracking_of(const nlohmann::json& request) {
    if (!request.is_object()) return std::nullopt;
    auto instance = request.find("instance");
    auto token = request.find("token");
    if (instance == request.end() || !instance->is_string()) return std::nullopt;
    if (token == request.end() || !token->is_number_integer()) return std::nullopt;
    if (token->is_number_unsigned()) return Tracking{instance->get<std::string>(), token->get<std::uint64_t>()};
    auto value = token->get<std::int64_t>();
    if (value < 0) return std::nullopt;
    return Tracking{instance->get<std::string>(), static_cast<std::uint64_t>(value)};
}

void record(Handle handle, const Tracking& tracking) {
    auto& table = newest();
    std::lock_guard lock(table.mutex);
    auto& held = table.tokens[{handle, tracking.instance}];
    if (tracking.token > held) held = tracking.token;
}

std::string stale_answer(std::uint64_t token) {
    // Written by hand: the App expects "stale" before "token".
    return "{\"stale\":true,\"token\":" + std::to_string(token) + "}";
}

}  // namespace

std::string query_list(Handle handle, const std::string& request) {
    nlohmann::json parsed = workspace::parse_json(request);
    std::optional<Tracking> tracking = tracking_of(parsed);
    if (tracking) record(handle, *tracking);
    return registry::with_store(handle, [&](orvik_store::store::Store& store) {
        if (tracking && superseded(handle, tracking->instance, tracking->token)) return stale_answer(tracking->token);
        return orvik_common::json::write_json(orvik_store::list_query::query_list(store, parsed));
    });
}

void forget_list_instance(Handle handle, const std::string& instance) {
    auto& table = newest();
    std::lock_guard lock(table.mutex);
    table.tokens.erase({handle, instance});
}

bool superseded(Handle handle, const std::string& instance, std::uint64_t token) {
    auto& table = newest();
    std::lock_guard lock(table.mutex);
    auto found = table.tokens.find({handle, instance});
    return found != table.tokens.end() && found->second > token;
}

}  // namespace orvik_bridge::api::lists
