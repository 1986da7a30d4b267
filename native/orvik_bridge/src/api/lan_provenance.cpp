#include <nlohmann/json.hpp>

#include "orvik_bridge/api/workspace.hpp"
#include "orvik_bridge/api/write_refusals.hpp"
#include "orvik_bridge/registry.hpp"
#include "orvik_common/json_writer.hpp"
#include "orvik_store/quote_conversions.hpp"
#include "orvik_store/quote_reviews.hpp"
#include "orvik_store/store.hpp"

namespace orvik_bridge::api::workspace {

namespace {

template <class F>
bool holds(F&& question) {
    try {
        return question();
    } catch (...) {
        return false;  // an unreadable capability counts as absent
    }
}

}  // namespace

std::string capture_lan_business_provenance(Handle handle) {
    return registry::with_open(handle, [](registry::Open& open) {
        auto& store = *open.store;
        if (auto refusal = business_write_refusal(store, *open.write_refusal)) throw BridgeError(*refusal);
        auto& connection = store.connection();
        const std::string& company = store.company_id();
        nlohmann::json marks = nlohmann::json::object();
        if (holds([&] { return orvik_store::quote_conversions::supports(connection, company); }))
            marks["__origin_protocol_version"] = 1;
        if (holds([&] {
                return orvik_store::quote_reviews::supports(connection, company) &&
                       !orvik_store::quote_reviews::old_queue(connection, company);
            }))
            marks["__review_protocol_version"] = 1;
        return orvik_common::write_json(marks);
    });
}

}  // namespace orvik_bridge::api::workspace
