#include "orvik_native/workspace/repository_base.hpp"

#include <cstdio>
#include <regex>

#include "orvik_bridge/api/documents/edit_views.hpp"
#include "orvik_bridge/api/restores/restores.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_native/workspace/write_errors.hpp"
#include "translated_write.hpp"

namespace orvik_native::workspace {

namespace core = orvik_bridge::api::workspace;

bool namesHubManagedTable(std::string_view text) {
    static const std::regex code("LAN_HUB_MANAGED: ([a-z_]+)");
    return std::regex_search(text.begin(), text.end(), code);
}

std::string deletionStamp(std::chrono::system_clock::time_point at) {
    std::string stamp = orvik_common::time::iso8601_utc(at);
    const auto micros = std::chrono::floor<std::chrono::microseconds>(at).time_since_epoch().count();
    const long long below_millis = ((micros % 1000) + 1000) % 1000;
    if (below_millis != 0) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%03lld", below_millis);
        stamp.insert(stamp.size() - 1, digits);
    }
    return stamp;
}

RepositoryBase::RepositoryBase(std::shared_ptr<NativeWorkspace> workspace, std::string table, WriteWiring writes)
    : workspace_(std::move(workspace)), table_(std::move(table)), writes_(writes) {}

std::shared_ptr<WorkspaceChanges> RepositoryBase::changes() const { return workspace_->changes(); }

std::uint32_t RepositoryBase::access() const { return coreAccess(accessOf(writes_)); }

QCoro::Task<void> RepositoryBase::gate(std::vector<std::string> tables) {
    co_await workspace_->passWriteGate(writes_, std::move(tables));
}

QCoro::Task<void> RepositoryBase::saveRowText(std::string row) {
    co_await gate(std::vector<std::string>(1, table_));
    co_await translatedCore(&core::save_row, workspace_->handle(), table_, std::move(row), access());
}

QCoro::Task<void> RepositoryBase::saveRowsText(std::string rows) {
    co_await gate(std::vector<std::string>(1, table_));
    co_await translatedCore(&core::save_rows, workspace_->handle(), table_, std::move(rows), access());
}

QCoro::Task<void> RepositoryBase::restoreRowsText(std::string entries) {
    co_await gate(std::vector<std::string>(1, table_));
    co_await translatedCore(&orvik_bridge::api::restores::restore_rows, workspace_->handle(), table_,
                            std::move(entries), access());
}

QCoro::Task<bool> RepositoryBase::remove(std::string id, std::optional<std::string> stamp) {
    co_await gate(std::vector<std::string>(1, table_));
    std::string at = stamp ? *stamp : deletionStamp(std::chrono::system_clock::now());
    co_return co_await translatedCore(&core::delete_row, workspace_->handle(), table_, std::move(id), std::move(at),
                                      access());
}

QCoro::Task<std::string> RepositoryBase::editViewText(std::string id) {
    co_return co_await callCore(&orvik_bridge::api::documents::entity_edit_view, workspace_->handle(), table_,
                                std::move(id));
}

QCoro::Task<void> RepositoryBase::saveEditText(std::string row, std::string view, std::string changes) {
    // The gate names no table (it only makes sure the wiring was sent) and the
    // write is not translated: the core's own refusal reaches the caller as it is.
    co_await gate(std::vector<std::string>());
    co_await callCore(&orvik_bridge::api::documents::save_entity_edit, workspace_->handle(), table_, std::move(row),
                      std::move(view), std::move(changes), access());
}

QCoro::Task<std::vector<std::string>> RepositoryBase::searchIdsText(std::string kind, std::string query) {
    co_return co_await callCore(&core::search_workspace, workspace_->handle(), std::move(kind), std::move(query));
}

}  // namespace orvik_native::workspace
