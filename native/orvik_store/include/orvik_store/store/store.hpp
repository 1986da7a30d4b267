#pragma once
// The store side of one open workspace: its one connection, nested
// transactions as savepoints, per-table change counters and the announcement
// of changed tables after each outermost commit. Lives on the workspace thread.

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "orvik_store/activity/activity.hpp"
#include "orvik_store/store/changes.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/repositories.hpp"
#include "orvik_store/store/single_thread_cell.hpp"
#include "orvik_store/store/write_steps.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::stock {
class KeptCostingSettings;
class KeptLedgers;
}  // namespace orvik_store::stock

namespace orvik_store::store {

struct Savepoint {
    std::string name;           // "orvik_sp_<outer_depth>"
    std::uint32_t outer_depth;  // 0 for the outermost transaction
};

struct AuthorityIdentity {
    std::string identity;
    bool adopted_from_hub = false;
    bool operator==(const AuthorityIdentity&) const = default;
};

using ListCache = std::map<std::string, std::pair<std::uint64_t, std::shared_ptr<const nlohmann::json>>>;

class Store {
  public:
    // Opens (creating or migrating) the workspace file.
    static std::unique_ptr<Store> open(const std::string& path, const std::string& company_id);
    // A fresh in-memory workspace with the whole schema.
    static std::unique_ptr<Store> open_memory(const std::string& company_id);
    // Registers the list SQL functions and builds a store over the connection.
    static std::unique_ptr<Store> wrap(sqlite::Connection connection, std::string company_id);

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    Store(Store&&) = delete;
    Store& operator=(Store&&) = delete;

    const std::string& company_id() const { return company_id_; }
    sqlite::Connection& connection() { return connection_; }
    Changes& changes() { return changes_; }
    std::uint32_t replicating() const { return replicating_; }
    std::uint32_t depth() const { return depth_; }

    // --- transactions -------------------------------------------------------
    Savepoint begin();
    // When the outermost end fails (the commit answered SQLITE_BUSY, say), the
    // SQLite transaction that begin() opened is rolled back before the error
    // is thrown, so no later transaction nests inside it unseen.
    void end(const Savepoint& savepoint, bool commit);

    // Runs work(Store&) inside its own savepoint. When the work throws, only
    // that savepoint rolls back and the exception is rethrown; a failure of
    // the rollback or commit itself replaces the work's outcome.
    template <class F>
    auto transaction(F&& work) -> std::invoke_result_t<F&, Store&>;

    // transaction() with replicating() raised for its duration.
    template <class F>
    auto with_replication(F&& work) -> std::invoke_result_t<F&, Store&>;

    // --- changes ------------------------------------------------------------
    void note_change(std::string_view table);
    std::uint64_t generation(std::string_view table) const;
    // Tables noted in the running outermost transaction.
    TableSet changed_tables() const;

    // --- list-query cache (owned by the list queries) ---------------------
    ListCache& list_cache() { return list_cache_; }
    std::uint64_t& list_computations() { return list_computations_; }

    // --- operation-authority identity --------------------------------------
    std::optional<AuthorityIdentity> authority_identity() const;
    // Refuses a blank identity and "cloud" with "A verified authority identity is required."
    void set_authority_identity(std::string identity, bool adopted_from_hub);

    activity::ActivityBuffer& activity() { return activity_; }

    // --- products' costing ledgers (owned by the stock costing step) -------
    stock::KeptLedgers& kept_ledgers();
    stock::KeptCostingSettings& kept_costing_settings();

    // --- repositories ------------------------------------------------------
    // The steps each table's writes pass; wrap() adds the modules' own.
    WriteSteps& write_steps() { return write_steps_; }
    store::EntityRepository entity(std::string_view table);
    store::DocumentRepository sales_orders();
    store::DocumentRepository sales_quotes();
    store::DocumentRepository purchase_orders();
    store::ProductsRepository products();
    std::vector<std::string> search_ids(std::string_view entity_type, std::string_view query);

  private:
    Store(sqlite::Connection connection, std::string company_id);

    [[noreturn]] void roll_back_and_rethrow(const Savepoint& savepoint);
    void abandon_failed_transaction();
    void announce(const TableSet& tables);

    struct ReplicationScope {
        std::uint32_t& counter;
        std::uint32_t saved;
        explicit ReplicationScope(std::uint32_t& c) : counter(c), saved(c) { ++counter; }
        ~ReplicationScope() { counter = saved; }
    };

    std::string company_id_;
    sqlite::Connection connection_;
    Changes changes_;
    store::SingleThreadCell<TableSet> changed_tables_;
    store::SingleThreadCell<std::optional<AuthorityIdentity>> authority_;
    activity::ActivityBuffer activity_;
    store::SingleThreadCell<std::map<std::string, std::uint64_t, std::less<>>> generations_;
    WriteSteps write_steps_;
    ListCache list_cache_;
    std::uint64_t list_computations_ = 0;
    std::unique_ptr<stock::KeptLedgers> kept_ledgers_;
    std::unique_ptr<stock::KeptCostingSettings> kept_costing_settings_;
    std::uint32_t depth_ = 0;
    std::uint32_t replicating_ = 0;
    // Whether the outermost savepoint also opened the SQLite transaction.
    bool owns_sqlite_transaction_ = false;
};

template <class F>
auto Store::transaction(F&& work) -> std::invoke_result_t<F&, Store&> {
    using Result = std::invoke_result_t<F&, Store&>;
    Savepoint savepoint = begin();
    if constexpr (std::is_void_v<Result>) {
        try {
            std::invoke(work, *this);
        } catch (...) {
            roll_back_and_rethrow(savepoint);
        }
        end(savepoint, true);
    } else if constexpr (std::is_reference_v<Result>) {
        std::remove_reference_t<Result>* result = nullptr;
        try {
            result = &std::invoke(work, *this);
        } catch (...) {
            roll_back_and_rethrow(savepoint);
        }
        end(savepoint, true);
        return static_cast<Result>(*result);
    } else {
        std::optional<Result> result;
        try {
            result.emplace(std::invoke(work, *this));
        } catch (...) {
            roll_back_and_rethrow(savepoint);
        }
        end(savepoint, true);
        return std::move(*result);
    }
}

template <class F>
auto Store::with_replication(F&& work) -> std::invoke_result_t<F&, Store&> {
    ReplicationScope scope(replicating_);
    return transaction(std::forward<F>(work));
}

}  // namespace orvik_store::store
