#include "orvik_bridge/registry/registry.hpp"

#include <nlohmann/json.hpp>

namespace orvik_bridge::registry {

Open::Open(std::shared_ptr<orvik_store::store::Store> opened)
    : store(std::move(opened)), write_refusal(std::make_shared<WriteRefusalCell>()) {}

Handle Registry::insert(std::shared_ptr<orvik_store::store::Store> store) {
    last_handle += 1;
    auto handle = static_cast<Handle>(last_handle);
    open.emplace(handle, std::make_unique<Open>(std::move(store)));
    return handle;
}

Open* Registry::find(Handle handle) {
    auto found = open.find(handle);
    return found == open.end() ? nullptr : found->second.get();
}

}  // namespace orvik_bridge::registry
