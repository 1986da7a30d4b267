#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_bridge/registry/thread_name.hpp"
#include "orvik_store/store/changes.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::workspace {

using orvik_store::store::Receiver;
using registry::Open;
using registry::StopFlag;

namespace {

constexpr std::chrono::milliseconds kQuietWait{100};

void unregister(Handle handle, const StopFlag& flag) {
    registry::with_open(handle, [&flag](Open& open) {
        std::erase_if(open.watches, [&flag](const StopFlag& held) { return held == flag; });
    });
}

// A stream that throws cannot take the event either; the throw must not end
// the process from a watch thread, nor leave the watch registered.
bool watch_stream_took(TableStream& stream, const TableChanged& change) {
    try {
        return stream.post(change);
    } catch (...) {
        return false;
    }
}

void forward(Receiver& receiver, TableStream& stream, const StopFlag& flag) {
    for (;;) {
        Receiver::Received got = receiver.receive_for(kQuietWait);
        switch (got.status) {
            case Receiver::Status::Message:
                if (!watch_stream_took(stream, TableChanged{{got.tables.begin(), got.tables.end()}})) return;
                break;
            case Receiver::Status::Timeout:
                if (flag->load()) return;
                break;
            case Receiver::Status::Disconnected:
                return;
        }
    }
}

}  // namespace

void watch_tables(std::shared_ptr<TableStream> stream, Handle handle) {
    auto flag = std::make_shared<std::atomic<bool>>(false);
    Receiver receiver = registry::with_open(handle, [&flag](Open& open) {
        Receiver subscribed = open.store->changes().subscribe();
        open.watches.push_back(flag);
        return subscribed;
    });
    if (!watch_stream_took(*stream, TableChanged{})) {
        unregister(handle, flag);
        return;
    }
    try {
        std::thread watch([handle, receiver = std::move(receiver), stream = std::move(stream), flag]() mutable {
            registry::set_current_thread_name("orvik-workspace-watch-" + std::to_string(handle));
            forward(receiver, *stream, flag);
            try {
                unregister(handle, flag);
            } catch (...) {
                // The workspace may be closed by now; nothing is left to clean.
            }
            { Receiver dropped = std::move(receiver); }
            stream.reset();
        });
        watch.detach();
    } catch (const std::system_error& error) {
        throw error::BridgeError(error.what());
    }
}

std::size_t stop_watching(Handle handle) {
    return registry::with_open(handle, [](Open& open) {
        std::vector<StopFlag> flags = std::exchange(open.watches, {});
        for (const auto& flag : flags) flag->store(true);
        return flags.size();
    });
}

std::size_t watcher_count(Handle handle) {
    return registry::with_store(handle,
                                [](orvik_store::store::Store& store) { return store.changes().subscriber_count(); });
}

}  // namespace orvik_bridge::api::workspace
