#include "orvik_store/authority/operation_authority.hpp"

#include <sqlite3.h>

#include <array>
#include <string>
#include <vector>

#include "authority/operation_authority_tables.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::authority {

namespace {

void answer_one(sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_int(context, 1); }

constexpr std::array<const char*, 3> kGuardFunctions = {
    "orvik_initial_enrollment_guard_version",
    "orvik_authority_guard_version",
    "orvik_authority_scope_guard_version",
};

// The tables whose writes the version triggers guard, in catalogue order.
constexpr std::array<std::string_view, 21> kVersionGuardedTables = {
    "products",
    "sales_orders",
    "sales_order_lines",
    "stock_movements",
    "invoices",
    "customer_payments",
    "supplier_payments",
    "cash_movements",
    "shipments",
    "shift_stock_reports",
    "shift_stock_report_lines",
    "purchase_requisitions",
    "purchase_requisition_lines",
    "replenishment_command_receipts",
    "expenses",
    "expense_payments",
    "expense_evidence",
    "expense_command_receipts",
    "operation_authorities",
    "inventory_balances",
    "backoffice_operation_receipts",
};

constexpr std::array<std::string_view, 3> kOperations = {"INSERT", "UPDATE", "DELETE"};

bool trigger_exists(sqlite::Connection& connection, const std::string& name) {
    return connection.object_exists(name, "trigger");
}

void install_version_triggers(sqlite::Connection& connection, std::string_view prefix, std::string_view function,
                              std::string_view message) {
    for (std::string_view table : kVersionGuardedTables) {
        // A trigger needs its table; an older database may not have every one yet.
        if (!table_exists(connection, table)) continue;
        for (std::string_view operation : kOperations) {
            std::string name = std::string(prefix) + std::string(table) + "_" + std::string(operation);
            connection.exec("CREATE TRIGGER IF NOT EXISTS \"" + name + "\" BEFORE " + std::string(operation) +
                            " ON \"" + std::string(table) + "\" BEGIN SELECT CASE WHEN " + std::string(function) +
                            "()=1 THEN 1 ELSE RAISE(ABORT, '" + std::string(message) + "') END; END");
        }
    }
}

struct StoredAuthority {
    std::string company_id;
    std::string family;
    std::string authority;
    std::int64_t epoch = 0;
    std::optional<std::string> incarnation;
    std::optional<std::string> scope;
};

std::optional<std::string> optional_text(const sqlite::Statement& statement, int index) {
    if (statement.is_null(index)) return std::nullopt;
    return statement.column_text(index);
}

std::vector<StoredAuthority> read_all_authorities(sqlite::Connection& connection) {
    std::vector<StoredAuthority> rows;
    if (!table_exists(connection, "operation_authorities")) return rows;
    bool scoped = has_column(connection, "operation_authorities", "scope_location_id");
    auto statement = connection.prepare(
        std::string("SELECT company_id,operation_family,authority,authority_epoch,authority_incarnation,") +
        (scoped ? "scope_location_id" : "NULL") + " FROM operation_authorities");
    while (statement.step()) {
        rows.push_back(StoredAuthority{statement.column_text(0), statement.column_text(1), statement.column_text(2),
                                       statement.column_int(3), optional_text(statement, 4),
                                       optional_text(statement, 5)});
    }
    return rows;
}

}  // namespace

bool table_exists(sqlite::Connection& connection, std::string_view table) { return connection.table_exists(table); }

bool has_column(sqlite::Connection& connection, std::string_view table, std::string_view column) {
    auto statement = connection.prepare("SELECT EXISTS(SELECT 1 FROM pragma_table_info(?1) WHERE name=?2)");
    statement.bind(1, table).bind(2, column);
    return statement.step() && statement.column_int(0) != 0;
}

std::string scope_key(const std::optional<std::string>& scope) { return scope.value_or(""); }

void register_guard_functions(sqlite::Connection& connection) {
    for (const char* name : kGuardFunctions) {
        int rc = sqlite3_create_function_v2(connection.handle(), name, 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                            &answer_one, nullptr, nullptr, nullptr);
        sqlite::check(connection.handle(), rc);
    }
}

void rebuild_with_scope(sqlite::Connection& connection, std::string_view table, std::string_view create_sql,
                        std::string_view kept_columns) {
    if (has_column(connection, table, "scope_location_id")) return;
    std::string name(table);
    std::string kept(kept_columns);
    std::string batch =
        "SAVEPOINT authority_scope_upgrade;"
        "ALTER TABLE " +
        name + " RENAME TO " + name + "_unscoped;" + std::string(create_sql) + ";" + "INSERT INTO " + name + "(" +
        kept + ",scope_location_id) SELECT " + kept + ",'' FROM " + name + "_unscoped;" + "DROP TABLE " + name +
        "_unscoped;" + "RELEASE authority_scope_upgrade;";
    try {
        connection.exec(batch);
    } catch (...) {
        // Leave no half-renamed table behind and no savepoint open.
        try {
            connection.exec("ROLLBACK TO authority_scope_upgrade; RELEASE authority_scope_upgrade;");
        } catch (...) {
        }
        throw;
    }
}

void ensure_authority_tables(sqlite::Connection& connection) {
    connection.exec(kCreateInstallationGrants);
    connection.exec(kCreateFreezeFences);
    rebuild_with_scope(connection, "authority_freeze_fences", kCreateFreezeFences, kFenceKeptColumns);
}

void upgrade_enrollment_floor(sqlite::Connection& connection) {
    if (!has_column(connection, "authority_enrollment_floors", "authority_incarnation")) {
        connection.exec("ALTER TABLE authority_enrollment_floors ADD COLUMN authority_incarnation TEXT");
    }
    rebuild_with_scope(connection, "authority_enrollment_floors", kCreateEnrollmentFloors, kFloorKeptColumns);
}

void remember_enrollment(sqlite::Connection& connection, std::string_view company_id, std::string_view family,
                         const std::optional<std::string>& scope, std::string_view authority, std::int64_t epoch,
                         const std::optional<std::string>& incarnation) {
    connection.exec(kCreateEnrollmentFloors);
    upgrade_enrollment_floor(connection);

    auto insert = connection.prepare(
        "INSERT INTO authority_enrollment_floors"
        "(company_id,operation_family,authority,authority_epoch,authority_incarnation,scope_location_id) "
        "VALUES (?1,?2,?3,?4,?5,?6) "
        "ON CONFLICT(company_id,operation_family,scope_location_id) DO UPDATE SET "
        "authority=excluded.authority,authority_epoch=excluded.authority_epoch,"
        "authority_incarnation=excluded.authority_incarnation "
        "WHERE excluded.authority_epoch>authority_enrollment_floors.authority_epoch "
        "OR (excluded.authority_epoch=authority_enrollment_floors.authority_epoch "
        "AND excluded.authority=authority_enrollment_floors.authority "
        "AND authority_enrollment_floors.authority_incarnation IS NULL "
        "AND excluded.authority_incarnation IS NOT NULL)");
    insert.bind(1, company_id).bind(2, family).bind(3, authority).bind(4, epoch);
    if (incarnation)
        insert.bind(5, *incarnation);
    else
        insert.bind_null(5);
    insert.bind(6, scope_key(scope));
    insert.execute();

    if (scope && !scope->empty() &&
        !(trigger_exists(connection, "authority_scope_runtime_operation_authorities_DELETE") &&
          trigger_exists(connection, "authority_scope_runtime_inventory_balances_DELETE"))) {
        install_version_triggers(connection, "authority_scope_runtime_", "orvik_authority_scope_guard_version",
                                 "Update Orvik to post in a workspace with per-location authority");
    }
    if (!(trigger_exists(connection, "authority_runtime_operation_authorities_DELETE") &&
          trigger_exists(connection, "authority_runtime_inventory_balances_DELETE"))) {
        install_version_triggers(connection, "authority_runtime_", "orvik_authority_guard_version",
                                 "Update Orvik to post in this enrolled workspace");
    }
}

std::optional<EnrollmentFloor> enrollment_floor(store::Store& store, std::string_view family,
                                                const std::optional<std::string>& scope) {
    auto& connection = store.connection();
    if (!table_exists(connection, "authority_enrollment_floors")) return std::nullopt;
    auto statement = connection.prepare(
        "SELECT authority,authority_epoch,authority_incarnation FROM authority_enrollment_floors "
        "WHERE company_id=?1 AND operation_family=?2 AND scope_location_id=?3");
    statement.bind(1, store.company_id()).bind(2, family).bind(3, scope_key(scope));
    if (!statement.step()) return std::nullopt;
    return EnrollmentFloor{statement.column_text(0), statement.column_int(1), optional_text(statement, 2)};
}

void prepare_connection(sqlite::Connection& connection) {
    register_guard_functions(connection);
    if (table_exists(connection, "authority_enrollment_floors")) upgrade_enrollment_floor(connection);
    if (table_exists(connection, "authority_freeze_fences")) {
        rebuild_with_scope(connection, "authority_freeze_fences", kCreateFreezeFences, kFenceKeptColumns);
    }
    auto rows = read_all_authorities(connection);
    if (rows.empty()) return;

    auto replay = [&] {
        for (const auto& row : rows) {
            remember_enrollment(connection, row.company_id, row.family, row.scope, row.authority, row.epoch,
                                row.incarnation);
        }
    };
    if (sqlite3_get_autocommit(connection.handle()) == 0) {
        replay();
        return;
    }
    connection.exec("BEGIN");
    try {
        replay();
    } catch (...) {
        try {
            connection.exec("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
    connection.exec("COMMIT");
}

}  // namespace orvik_store::authority
