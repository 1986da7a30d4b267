#include "orvik_native/workspace/native_workspace.hpp"

#include "orvik_bridge/api/documents/documents.hpp"
#include "orvik_bridge/api/lists/lists.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_native/workspace/write_errors.hpp"

#include "bridge_task.hpp"

namespace orvik_native::workspace {

namespace core = orvik_bridge::api::workspace;

std::uint32_t coreDocumentKind(DocumentKind kind) {
    using orvik_bridge::api::documents::DocumentKind;
    switch (kind) {
        case workspace::DocumentKind::salesQuote:
            return static_cast<std::uint32_t>(DocumentKind::SalesQuote);
        case workspace::DocumentKind::purchaseOrder:
            return static_cast<std::uint32_t>(DocumentKind::PurchaseOrder);
        case workspace::DocumentKind::salesOrder:
            break;
    }
    return static_cast<std::uint32_t>(DocumentKind::SalesOrder);
}

NativeWorkspace::NativeWorkspace(Private, Handle handle, std::string companyId, bool lanClient)
    : handle_(handle),
      companyId_(std::move(companyId)),
      lanClient_(lanClient),
      changes_(std::make_shared<WorkspaceChanges>(handle)) {}

QCoro::Task<std::shared_ptr<NativeWorkspace>> NativeWorkspace::open(std::string companyId, bool lanClient,
                                                                    std::string path) {
    const Handle handle = co_await callCore(&core::open_workspace_store, path, companyId);
    co_return attach(handle, std::move(companyId), lanClient);
}

std::shared_ptr<NativeWorkspace> NativeWorkspace::attach(Handle handle, std::string companyId, bool lanClient) {
    return std::make_shared<NativeWorkspace>(Private{}, handle, std::move(companyId), lanClient);
}

QCoro::Task<void> NativeWorkspace::close() {
    if (closed_) co_return;
    closed_ = true;
    auto self = shared_from_this();
    co_await changes_->dispose();
    co_await callCore(&core::close_workspace_store, handle_);
}

QCoro::Task<void> NativeWorkspace::setLanClient(bool lanClient) {
    if (lanClient == lanClient_) co_return;
    lanClient_ = lanClient;
    if (!writeWiringSent_) co_return;
    auto self = shared_from_this();
    co_await callCore(&core::set_write_wiring, handle_, lanClient);
}

QCoro::Task<void> NativeWorkspace::passWriteGate(WriteWiring writes, std::vector<std::string> tables) {
    if (writes != WriteWiring::BusinessWrites) co_return;
    if (lanClient_) {
        for (const auto& table : tables) {
            if (!clientWritable(table)) throw HubManagedWrite();
        }
    }
    if (writeWiringSent_) co_return;
    auto self = shared_from_this();
    co_await callCore(&core::set_write_wiring, handle_, lanClient_);
    writeWiringSent_ = true;
}

QCoro::Task<nlohmann::json> NativeWorkspace::queryList(nlohmann::json query) {
    const auto list = query.is_object() ? query.find("list") : query.end();
    ++listQueryCounts_[list != query.end() && list->is_string() ? list->get<std::string>() : std::string()];
    const std::string answer = co_await callCore(&orvik_bridge::api::lists::query_list, handle_, query.dump());
    co_return parseObjectAnswer(answer);
}

QCoro::Task<std::string> NativeWorkspace::readAllText(std::string table) {
    co_return co_await callCore(&core::read_all, handle_, std::move(table));
}

QCoro::Task<std::optional<std::string>> NativeWorkspace::readByIdText(std::string table, std::string id) {
    co_return co_await callCore(&core::read_by_id, handle_, std::move(table), std::move(id));
}

}  // namespace orvik_native::workspace
