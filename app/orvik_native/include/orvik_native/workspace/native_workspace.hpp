#pragma once
// One open workspace store on the App side: its handle in orvik_bridge, the
// company it was opened for, its LAN-client flag and its change hub. Every
// operation is asynchronous: the bridge call runs on a worker and the caller
// resumes on the App's event loop (orvik_native/bridge/bridge_call.hpp).
// All members are used from the App's event loop only.
//
// Made once per active workspace and shared (std::shared_ptr); repositories
// are cheap objects holding a share of it. After close() the handle is
// invalid and every call fails in the core with "workspace {handle} is not open".

#include <QCoroTask>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "orvik_native/codec/entity_codec.hpp"
#include "orvik_native/workspace/core_reads.hpp"
#include "orvik_native/workspace/document_kind.hpp"
#include "orvik_native/workspace/live_stream.hpp"
#include "orvik_native/workspace/row_decoding.hpp"
#include "orvik_native/workspace/workspace_changes.hpp"
#include "orvik_native/workspace/workspace_transaction.hpp"
#include "orvik_native/workspace/write_wiring.hpp"

namespace orvik_native::entities {
class PendingMutationRow;
class CustomerEntity;
class SupplierEntity;
class ProductEntity;
}  // namespace orvik_native::entities

namespace orvik_native::workspace {

using Handle = std::int64_t;

// The answer of purgeLocalRows: it carries nothing; it says the purge is done.
struct LocalPurge {};

template <class T>
class NativeEntityRepository;
template <class T>
class NativeCustomersRepositoryOf;
template <class T>
class NativeSuppliersRepositoryOf;
template <class T>
class NativeProductsRepositoryOf;
template <class H, class L>
class NativeDocumentRepository;

class NativeWorkspace : public std::enable_shared_from_this<NativeWorkspace> {
    struct Private {};

  public:
    // --- opening, closing, reads and repositories ------------------------------
    NativeWorkspace(Private, Handle handle, std::string companyId, bool lanClient);

    // Opens (creating or migrating) the database at path; the core's failure
    // sentence reaches the caller and no workspace exists then. Nothing else is
    // sent: the change stream starts at the first watch, the write wiring at
    // the first gated write.
    static QCoro::Task<std::shared_ptr<NativeWorkspace>> open(std::string companyId, bool lanClient, std::string path);
    // A workspace over a handle the core already issued (the bridge's memory
    // store in tests and benchmarks).
    static std::shared_ptr<NativeWorkspace> attach(Handle handle, std::string companyId, bool lanClient = false);

    Handle handle() const { return handle_; }
    const std::string& companyId() const { return companyId_; }
    bool lanClient() const { return lanClient_; }
    bool closed() const { return closed_; }
    bool writeWiringSent() const { return writeWiringSent_; }
    const std::shared_ptr<WorkspaceChanges>& changes() const { return changes_; }

    // Ends every watch, then closes the store. Later calls return at once.
    QCoro::Task<void> close();
    // Sends the flag again only when it changed and the wiring was already sent.
    QCoro::Task<void> setLanClient(bool lanClient);

    // Read and decoded on a bridge worker; the codec is a process-wide constant.
    template <class T>
    QCoro::Task<std::vector<T>> readAll(const codec::EntityCodec<T>& codec) {
        return core_reads::onWorker<std::vector<T>>([handle = handle_, codec = &codec]() {
            return decodeRows(*codec, core_reads::readAll(handle, codec->table));
        });
    }
    // Nothing when no row has the id.
    template <class T>
    QCoro::Task<std::optional<T>> readById(const codec::EntityCodec<T>& codec, std::string id) {
        return core_reads::onWorker<std::optional<T>>(
            [handle = handle_, codec = &codec, id = std::move(id)]() -> std::optional<T> {
                std::optional<std::string> text = core_reads::readById(handle, codec->table, id);
                if (!text) return std::nullopt;
                return decodeRow(*codec, *text);
            });
    }
    // The list engine's answer object for the query (its "list" names the list).
    QCoro::Task<nlohmann::json> queryList(nlohmann::json query);
    // Diagnostics: how many list queries each list name has had on this workspace, failed ones
    // included; a query that names no list counts under "".
    const std::map<std::string, int>& listQueryCounts() const { return listQueryCounts_; }

    QCoro::Task<std::string> readAllText(std::string table);
    QCoro::Task<std::optional<std::string>> readByIdText(std::string table, std::string id);

    // Defined with the repositories (entity_repository.hpp, document_repository.hpp).
    template <class T>
    NativeEntityRepository<T> repository(const codec::EntityCodec<T>& codec, WriteWiring writes);
    template <class H, class L>
    NativeDocumentRepository<H, L> document(const codec::EntityCodec<H>& headerCodec, DocumentKind kind,
                                            const codec::EntityCodec<L>& lineCodec,
                                            WriteWiring writes = WriteWiring::BusinessWrites);

    // The three searchable business repositories (typed_repositories.hpp).
    NativeCustomersRepositoryOf<entities::CustomerEntity> customers(WriteWiring writes = WriteWiring::BusinessWrites);
    NativeSuppliersRepositoryOf<entities::SupplierEntity> suppliers(WriteWiring writes = WriteWiring::BusinessWrites);
    NativeProductsRepositoryOf<entities::ProductEntity> products(WriteWiring writes = WriteWiring::BusinessWrites);

    // The write gate: with BusinessWrites on a LAN client, the first named
    // table a client may not write raises HubManagedWrite before anything
    // reaches the core; then the write wiring is sent once. Other wirings pass.
    QCoro::Task<void> passWriteGate(WriteWiring writes, std::vector<std::string> tables);

    // One store transaction of this handle (workspace_transaction.hpp); pass
    // the enclosing action's scope to nest inside it.
    template <class Action>
    auto transaction(Action action) {
        return runInWorkspaceTransaction(TransactionScope{}, handle_, std::move(action));
    }
    template <class Action>
    auto transaction(TransactionScope scope, Action action) {
        return runInWorkspaceTransaction(scope, handle_, std::move(action));
    }

    // Live queries: load once on listen, again after commits touching the table(s).
    template <class T>
    LiveStream<T> watching(std::string table, std::function<QCoro::Task<T>()> load) {
        return LiveStream<T>(changes_, tableTicks(changes_, std::move(table)), std::move(load));
    }
    template <class T>
    LiveStream<T> watchingTables(std::vector<std::string> tables, std::function<QCoro::Task<T>()> load) {
        return LiveStream<T>(changes_, mergedTableTicks(changes_, std::move(tables)), std::move(load));
    }
    template <class T>
    LiveStream<T> watchingEveryCommit(std::function<QCoro::Task<T>()> load) {
        return LiveStream<T>(changes_, everyCommitTicks(changes_), std::move(load));
    }

    // --- workspace operations (outbox, audit context, till terminal) -----------
    // Maps are JSON objects; an answer of another shape fails with
    // bridge::AnswerTypeError. Core failures arrive unchanged, never retried.

    // The outbox in upload order (orvik_native/entities/entities.hpp).
    QCoro::Task<std::vector<entities::PendingMutationRow>> pendingMutations();
    QCoro::Task<std::int64_t> pendingMutationCount();
    // pendingMutationCount bound to this workspace, as a watch's load function.
    std::function<QCoro::Task<std::int64_t>()> pendingMutationCounter();
    QCoro::Task<std::set<std::string>> pendingRecordIds(std::string table);
    // How many items were removed. An empty list is still sent.
    QCoro::Task<std::int64_t> forgetPending(std::vector<std::string> ids);

    // Sends the audit context unless it equals the one last sent successfully.
    QCoro::Task<void> tellActivity(std::optional<std::string> actorId, std::optional<std::string> actorName,
                                   std::optional<std::string> deviceId, std::optional<std::string> deviceName,
                                   std::optional<std::string> terminalName);
    // Hard-deletes device-local sign-in rows; the core refuses business tables.
    QCoro::Task<LocalPurge> purgeLocalRows(std::vector<std::string> ids, std::string table);

    QCoro::Task<nlohmann::json> postExpense(std::string actorId, nlohmann::json command, std::string deviceId,
                                            std::string requestId);
    QCoro::Task<nlohmann::json> replenishmentCommand(std::string actorId, nlohmann::json command, std::string deviceId,
                                                     std::string requestId);
    QCoro::Task<nlohmann::json> expenseOptions();
    QCoro::Task<bool> approvalRequired(std::string actorId, std::string action, nlohmann::json context);

    // connection: the device's LAN hub connection text, absent when it is no LAN client.
    QCoro::Task<nlohmann::json> posTerminalAssignment(std::optional<std::string> connection,
                                                      std::optional<std::string> deviceId);
    QCoro::Task<void> configureTerminalHub(std::string deviceId, std::string deviceLabel);
    // The origin's JSON text, or the text "null" when none can be recorded yet.
    QCoro::Task<std::string> preparePosTerminalOrigin(std::optional<std::string> connection = std::nullopt);
    // Inside the sale's transaction.
    QCoro::Task<void> recordPosSaleOrigin(std::string origin, std::string salesOrderId);
    QCoro::Task<nlohmann::json> captureLanBusinessProvenance();

  private:
    // actor id, actor name, device id, device name, terminal name
    using ActivityContext = std::array<std::optional<std::string>, 5>;
    // Absent until the first successful tellActivity.
    std::optional<ActivityContext> lastActivity_;

  private:
    Handle handle_ = 0;
    std::string companyId_;
    bool lanClient_ = false;
    bool closed_ = false;
    std::map<std::string, int> listQueryCounts_;
    bool writeWiringSent_ = false;
    std::shared_ptr<WorkspaceChanges> changes_;
};

}  // namespace orvik_native::workspace
