// The review context of a legacy quote: local checks in one job, then the
// cloud or the paired hub, neither holding a store transaction.

#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "orvik_bridge/api/quotes/quotes.hpp"
#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/outbox/pending_mutation_sink.hpp"
#include "orvik_store/quotes/review_commands.hpp"

namespace orvik_bridge::api::quotes {

namespace {

std::string cloud_without_session(Handle handle, const std::string&, const std::optional<std::string>&,
                                  std::int64_t deadline_seconds) {
    if (deadline_seconds < 1) throw error::BridgeError(kSyncDeadline);
    throw error::BridgeError(no_sync_session_message(handle));
}

std::string no_hub_client(const std::string&, const std::string&, const std::string&, const std::string&) {
    throw error::BridgeError(kNoHubClient);
}

struct Installed {
    std::mutex lock;
    ReviewContextSources sources{cloud_without_session, no_hub_client};
};

Installed& installed() {
    static Installed instance;
    return instance;
}

ReviewContextSources current_sources() {
    auto& held = installed();
    std::lock_guard guard(held.lock);
    return held.sources;
}

}  // namespace

std::string no_sync_session_message(Handle handle) {
    return "workspace " + std::to_string(handle) +
           " has no sync session; call configure_sync with the endpoints activation named before syncing";
}

ReviewContextSources set_review_context_sources(ReviewContextSources sources) {
    if (!sources.cloud) sources.cloud = cloud_without_session;
    if (!sources.hub) sources.hub = no_hub_client;
    auto& held = installed();
    std::lock_guard guard(held.lock);
    return std::exchange(held.sources, std::move(sources));
}

std::string legacy_quote_review_context(Handle handle, const std::string& source_id,
                                        const std::optional<std::string>& selected_order_id,
                                        const std::string& reviewer_id,
                                        const std::optional<std::string>& hub_connection,
                                        std::int64_t deadline_seconds) {
    registry::with_open(handle, [&](registry::Open& open) {
        orvik_store::quotes::reviewer(*open.store, reviewer_id);
        orvik_store::quotes::refuse_pending(*open.store, source_id, selected_order_id);
    });
    const ReviewContextSources sources = current_sources();
    if (!hub_connection) {
        const std::string answer = sources.cloud(handle, source_id, selected_order_id, deadline_seconds);
        return orvik_common::json::write_json(workspace::parse_json(answer));
    }
    const nlohmann::json payload = {
        {"deadlineSeconds", deadline_seconds},
        {"sourceId", source_id},
        {"targetId", selected_order_id ? nlohmann::json(*selected_order_id) : nlohmann::json()}};
    const std::string answer = sources.hub(*hub_connection, orvik_store::outbox::default_mutation_id(),
                                           kReviewContextCommand, orvik_common::json::write_json(payload));
    const nlohmann::json parsed = workspace::parse_json(answer);
    const bool has_result = parsed.is_object() && parsed.contains("result");
    return orvik_common::json::write_json(has_result ? parsed.at("result") : nlohmann::json());
}

}  // namespace orvik_bridge::api::quotes
