#include <nlohmann/json.hpp>

#include "orvik_bridge/api/lan/lan_provenance.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::lan {

std::string capture_lan_business_provenance(Handle handle) {
    return registry::with_open(handle, [](registry::Open& open) {
        auto& store = *open.store;
        if (auto refusal = workspace::business_write_refusal(store, *open.write_refusal))
            throw error::BridgeError(*refusal);
        nlohmann::json marks = nlohmann::json::object();
        orvik_store::quotes::mark_authored(store, marks);
        return orvik_common::json::write_json(marks);
    });
}

}  // namespace orvik_bridge::api::lan
