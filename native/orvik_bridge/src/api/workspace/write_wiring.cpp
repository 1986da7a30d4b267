#include "orvik_bridge/api/workspace/write_wiring.hpp"

#include <algorithm>
#include <cctype>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_store/activity/activity.hpp"
#include "orvik_store/activity/sink.hpp"
#include "orvik_store/column_refresh/column_refresh.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::workspace {

using orvik_store::activity::ActivityContext;
using orvik_store::outbox::BoxedSink;
using orvik_store::outbox::MutationSink;
using orvik_store::outbox::NullMutationSink;

std::unique_ptr<MutationSink> with_activity(registry::Open& open, bool note, std::unique_ptr<MutationSink> sink) {
    if (!note) {
        if (!sink) return std::make_unique<NullMutationSink>();
        return std::make_unique<BoxedSink>(std::move(sink));
    }
    ActivityContext context = open.activity_context.value_or(ActivityContext{});
    return std::make_unique<orvik_store::activity::ActivitySink>(std::move(sink), *open.store, std::move(context));
}

void noting_activity(registry::Open& open, WriteAccess access, std::string_view table,
                     const std::optional<std::string>& record_id,
                     const std::function<void(orvik_store::store::Store&)>& edit) {
    auto& store = *open.store;
    if (!record_id || access != kBusinessData || open.lan_seat || !open.activity_context) {
        edit(store);
        return;
    }
    orvik_store::activity::ActivitySink sink(nullptr, store, *open.activity_context);
    store.transaction([&](orvik_store::store::Store& inside) {
        sink.before_upsert(inside.connection(), table, *record_id);
        edit(inside);
        orvik_store::outbox::MutationRecord update{table, "update", *record_id, nullptr};
        sink.record(inside.connection(), update);
    });
}

std::optional<std::string> non_blank(std::optional<std::string> text) {
    if (!text) return std::nullopt;
    bool blank = std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) return std::nullopt;
    return text;
}

void set_activity_context(Handle handle, std::optional<std::string> actor_id, std::optional<std::string> actor_name,
                          std::optional<std::string> device_id, std::optional<std::string> device_name,
                          std::optional<std::string> terminal_name) {
    ActivityContext context{non_blank(std::move(actor_id)), non_blank(std::move(actor_name)),
                            non_blank(std::move(device_id)), non_blank(std::move(device_name)),
                            non_blank(std::move(terminal_name))};
    registry::with_open(handle, [&context](registry::Open& open) {
        bool prune = context.actor_id.has_value() && !open.app_transaction;
        open.activity_context = std::move(context);
        if (!prune) return;
        try {
            orvik_store::activity::prune_device_log(*open.store, std::chrono::system_clock::now());
        } catch (...) {
            // An old audit row left behind is harmless; the context is set.
        }
    });
}

void set_write_wiring(Handle handle, bool lan_seat) {
    registry::with_open(handle, [lan_seat](registry::Open& open) {
        open.lan_seat = lan_seat;
        if (!lan_seat) return;
        auto& connection = open.store->connection();
        orvik_store::column_refresh::create_table(connection);
        // A LAN seat takes its columns from the hub, never refreshes them itself.
        orvik_store::column_refresh::done(connection, orvik_store::column_refresh::pending(connection));
    });
}

}  // namespace orvik_bridge::api::workspace
