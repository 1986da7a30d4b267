#include "orvik_store/store/store.hpp"

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <stdexcept>

#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/list_query/functions.hpp"
#include "orvik_store/schema/migrations.hpp"
#include "orvik_store/authority/operation_authority.hpp"
#include "orvik_store/store/repositories.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/stock/kept_costing_settings.hpp"
#include "orvik_store/stock/kept_ledgers.hpp"
#include "orvik_store/stock/movement_write_steps.hpp"
#include "orvik_store/list_query/search.hpp"

namespace orvik_store::store {
namespace {

constexpr const char* kIdentityRequired = "A verified authority identity is required.";

}  // namespace

std::unique_ptr<Store> Store::open(const std::string& path, const std::string& company_id) {
    sqlite::Connection connection;
    try {
        connection = schema::open_workspace(path);
    } catch (const StoreError& error) {
        if (error.kind() == StoreError::Kind::Sqlite) throw;
        throw StoreError::sqlite(error.sqlite_code(), error.what());
    }
    return wrap(std::move(connection), company_id);
}

std::unique_ptr<Store> Store::open_memory(const std::string& company_id) {
    auto connection = sqlite::Connection::open(":memory:", sqlite::kOpenFlags);
    schema::create_schema(connection);
    connection.exec("PRAGMA foreign_keys = ON");
    authority::prepare_connection(connection);
    return wrap(std::move(connection), company_id);
}

std::unique_ptr<Store> Store::wrap(sqlite::Connection connection, std::string company_id) {
    try {
        list_query::register_functions(connection);
    } catch (const std::exception& error) {
        // Without these functions no list can run: an internal fault, not a
        // condition of the workspace.
        throw std::logic_error(std::string("the list query functions must register: ") + error.what());
    }
    // A workspace's lists scan whole tables; a 64 MiB page cache keeps them in memory.
    connection.exec("PRAGMA cache_size = -65536");
    std::unique_ptr<Store> store(new Store(std::move(connection), std::move(company_id)));
    stock::add_movement_write_steps(store->write_steps_);
    return store;
}

Store::Store(sqlite::Connection connection, std::string company_id)
    : company_id_(std::move(company_id)), connection_(std::move(connection)) {}

Store::~Store() = default;

stock::KeptLedgers& Store::kept_ledgers() {
    if (!kept_ledgers_) kept_ledgers_ = std::make_unique<stock::KeptLedgers>();
    return *kept_ledgers_;
}

stock::KeptCostingSettings& Store::kept_costing_settings() {
    if (!kept_costing_settings_) kept_costing_settings_ = std::make_unique<stock::KeptCostingSettings>();
    return *kept_costing_settings_;
}

Savepoint Store::begin() {
    const std::uint32_t outer = depth_;
    std::string name = "orvik_sp_" + std::to_string(outer);
    const bool opens_transaction = outer == 0 && sqlite3_get_autocommit(connection_.handle()) != 0;
    connection_.cached("SAVEPOINT " + name).execute();
    if (outer == 0) owns_sqlite_transaction_ = opens_transaction;
    depth_ = outer + 1;
    activity_.begin();
    return Savepoint{std::move(name), outer};
}

void Store::end(const Savepoint& savepoint, bool commit) {
    if (commit && savepoint.outer_depth == 0 && activity_.has_pending()) activity::flush(*this);
    depth_ = savepoint.outer_depth;
    try {
        if (commit)
            connection_.cached("RELEASE " + savepoint.name).execute();
        else
            connection_.exec("ROLLBACK TO " + savepoint.name + "; RELEASE " + savepoint.name);
    } catch (...) {
        if (savepoint.outer_depth == 0) abandon_failed_transaction();
        activity_.end(commit);
        throw;
    }
    activity_.end(commit);
    if (savepoint.outer_depth == 0) {
        TableSet taken = changed_tables_.take();
        if (commit) announce(taken);
    }
}

// A failed outermost RELEASE (SQLITE_BUSY, for one) leaves the SQLite
// transaction open; every later outermost savepoint would then nest inside it
// and never commit. The caller was told the end failed, so nothing of it stays.
void Store::abandon_failed_transaction() {
    if (!owns_sqlite_transaction_ || sqlite3_get_autocommit(connection_.handle()) != 0) return;
    try {
        connection_.exec("ROLLBACK");
    } catch (const std::exception&) {
        // The end's own error is the one reported.
    }
}

void Store::roll_back_and_rethrow(const Savepoint& savepoint) {
    end(savepoint, false);
    throw;
}

void Store::note_change(std::string_view table) {
    if (depth_ > 0) {
        changed_tables_.with([&](TableSet& tables) {
            if (tables.find(table) == tables.end()) tables.emplace(table);
        });
    } else {
        announce(TableSet{std::string(table)});
    }
}

void Store::announce(const TableSet& tables) {
    if (tables.empty()) return;
    generations_.with([&](auto& generations) {
        for (const auto& name : tables) ++generations[name];
    });
    changes_.announce(tables);
}

std::uint64_t Store::generation(std::string_view table) const {
    return generations_.read([&](const auto& generations) -> std::uint64_t {
        const auto found = generations.find(table);
        return found == generations.end() ? 0 : found->second;
    });
}

TableSet Store::changed_tables() const { return changed_tables_.get(); }

std::optional<AuthorityIdentity> Store::authority_identity() const { return authority_.get(); }

void Store::set_authority_identity(std::string identity, bool adopted_from_hub) {
    if (orvik_core::text::is_blank(identity) || identity == "cloud") throw StoreError::write_refused(kIdentityRequired);
    authority_.with([&](auto& authority) { authority = AuthorityIdentity{std::move(identity), adopted_from_hub}; });
}

store::EntityRepository Store::entity(std::string_view table) { return store::EntityRepository(*this, table); }

store::DocumentRepository Store::sales_orders() {
    return store::DocumentRepository(*this, "sales_orders", "sales_order_lines", "sales_order_id");
}

store::DocumentRepository Store::sales_quotes() {
    return store::DocumentRepository(*this, "sales_quotes", "sales_quote_lines", "sales_quote_id");
}

store::DocumentRepository Store::purchase_orders() {
    return store::DocumentRepository(*this, "purchase_orders", "purchase_order_lines", "purchase_order_id");
}

store::ProductsRepository Store::products() { return store::ProductsRepository(*this); }

std::vector<std::string> Store::search_ids(std::string_view entity_type, std::string_view query) {
    return list_query::search_ids(connection_, company_id_, entity_type, query);
}

}  // namespace orvik_store::store
