#include "orvik_native/workspace/live_stream.hpp"

#include <algorithm>

namespace orvik_native::workspace {

TickSourceFactory tableTicks(std::shared_ptr<WorkspaceChanges> changes, std::string table) {
    return [changes = std::move(changes), table = std::move(table)](std::function<void()> onTick) {
        return changes->ticks(table).listen(std::move(onTick));
    };
}

TickSourceFactory mergedTableTicks(std::shared_ptr<WorkspaceChanges> changes, std::vector<std::string> tables) {
    std::vector<std::string> distinct;
    for (auto& table : tables) {
        if (std::find(distinct.begin(), distinct.end(), table) == distinct.end()) distinct.push_back(std::move(table));
    }
    return [changes = std::move(changes), distinct = std::move(distinct)](std::function<void()> onTick) {
        auto held = std::make_shared<std::vector<Subscription>>();
        for (const auto& table : distinct) held->push_back(changes->ticks(table).listen(onTick));
        return Subscription([held]() {
            for (auto& subscription : *held) subscription.cancel();
        });
    };
}

TickSourceFactory everyCommitTicks(std::shared_ptr<WorkspaceChanges> changes) {
    return [changes = std::move(changes)](std::function<void()> onTick) {
        return changes->anyCommit().listen(std::move(onTick));
    };
}

}  // namespace orvik_native::workspace
