#pragma once
// Quote conversions and legacy quote reviews as the App reaches them. Each
// operation answers compact JSON text; JSON arguments are parsed before any
// job is sent. Store refusals reach the App with their own sentence.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "orvik_bridge/api/workspace/workspace.hpp"

namespace orvik_bridge::api::quotes {

using workspace::Handle;
using workspace::WriteAccess;

inline constexpr const char* kReviewNeedsBusinessAccess = "A quote review is recorded only as business data.";
inline constexpr const char* kSyncDeadline =
    "a sync call needs a deadline in whole seconds; a server that only backs off never settles, so a bounded call "
    "cannot run for ever";
inline constexpr const char* kReviewContextCommand = "local.legacyQuoteReviewContext";
inline constexpr const char* kNoHubClient = "This device has no LAN hub client to ask for the review context.";

// "workspace {handle} has no sync session; call configure_sync ..."
std::string no_sync_session_message(Handle handle);

std::string quote_conversion_view(Handle handle, const std::string& source_id);
std::string submit_quote_conversion(Handle handle, const std::string& source_id, const std::string& observed_view,
                                    const std::string& target_order_id, const std::string& target_order_number,
                                    const std::string& date, WriteAccess access);
std::string archive_quote_conversion(Handle handle, const std::string& source_id);

std::string legacy_quote_review_view(Handle handle, const std::string& source_id);
std::string submit_legacy_quote_review(Handle handle, const std::string& review_context, const std::string& decision,
                                       const std::string& target, const std::string& reviewer_id,
                                       const std::string& note, WriteAccess access);
std::string archive_legacy_quote_review(Handle handle, const std::string& source_id, const std::string& reviewer_id);
// Checks the reviewer and the queued work, then asks the cloud (no hub
// connection) or the paired hub for the review context.
std::string legacy_quote_review_context(Handle handle, const std::string& source_id,
                                        const std::optional<std::string>& selected_order_id,
                                        const std::string& reviewer_id,
                                        const std::optional<std::string>& hub_connection,
                                        std::int64_t deadline_seconds);

// Where the review context comes from. The sync engine and the LAN hub client
// install theirs; until they do, the cloud answers as for a workspace without
// a sync session and the hub route fails with kNoHubClient.
struct ReviewContextSources {
    // (handle, source id, selected order id, deadline seconds) -> JSON text of the context.
    std::function<std::string(Handle, const std::string&, const std::optional<std::string>&, std::int64_t)> cloud;
    // (hub connection text, command id, command name, payload text) -> JSON text of the hub's answer.
    std::function<std::string(const std::string&, const std::string&, const std::string&, const std::string&)> hub;
};

// Replaces the installed sources (an empty member restores its default);
// answers the previous ones.
ReviewContextSources set_review_context_sources(ReviewContextSources sources);

}  // namespace orvik_bridge::api::quotes
