#include "orvik_bridge/api/quotes/quotes.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/quotes/conversion_commands.hpp"
#include "orvik_store/quotes/review_commands.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::quotes {

namespace {

namespace store_quotes = orvik_store::quotes;

// One job on the open workspace whose answer becomes JSON text.
template <class F>
std::string answer_with_open(Handle handle, F work) {
    return registry::with_open(handle, [work = std::move(work)](registry::Open& open) mutable {
        return orvik_common::json::write_json(work(open));
    });
}

}  // namespace

std::string quote_conversion_view(Handle handle, const std::string& source_id) {
    return answer_with_open(
        handle, [&](registry::Open& open) { return store_quotes::conversion_view(*open.store, source_id); });
}

std::string submit_quote_conversion(Handle handle, const std::string& source_id, const std::string& observed_view,
                                    const std::string& target_order_id, const std::string& target_order_number,
                                    const std::string& date, WriteAccess access) {
    nlohmann::json observed = workspace::parse_json(observed_view);
    return answer_with_open(handle, [&](registry::Open& open) {
        if (access == workspace::kBusinessData) {
            if (auto refusal = workspace::business_write_refusal(*open.store, *open.write_refusal))
                throw error::BridgeError(*refusal);
        }
        return store_quotes::submit_conversion(*open.store, source_id, observed, target_order_id, target_order_number,
                                               date);
    });
}

std::string archive_quote_conversion(Handle handle, const std::string& source_id) {
    // A withdrawal is always allowed: no refusal is asked.
    return answer_with_open(handle, [&](registry::Open& open) {
        return store_quotes::archive_conversion(*open.store, source_id, open.lan_seat);
    });
}

std::string legacy_quote_review_view(Handle handle, const std::string& source_id) {
    return answer_with_open(handle,
                            [&](registry::Open& open) { return store_quotes::review_view(*open.store, source_id); });
}

std::string submit_legacy_quote_review(Handle handle, const std::string& review_context, const std::string& decision,
                                       const std::string& target, const std::string& reviewer_id,
                                       const std::string& note, WriteAccess access) {
    nlohmann::json context = workspace::parse_json(review_context);
    nlohmann::json fresh_offer = workspace::parse_json(target);
    return answer_with_open(handle, [&](registry::Open& open) {
        if (access != workspace::kBusinessData) throw error::BridgeError(kReviewNeedsBusinessAccess);
        // Only the cell: the legacy-queue refusal itself says review decisions remain available.
        if (auto refusal = open.write_refusal->get()) throw error::BridgeError(*refusal);
        return store_quotes::submit_review(*open.store, context, decision, note, fresh_offer, reviewer_id);
    });
}

std::string archive_legacy_quote_review(Handle handle, const std::string& source_id, const std::string& reviewer_id) {
    return answer_with_open(handle, [&](registry::Open& open) {
        store_quotes::reviewer(*open.store, reviewer_id);
        return store_quotes::archive_review(*open.store, source_id, open.lan_seat);
    });
}

}  // namespace orvik_bridge::api::quotes
