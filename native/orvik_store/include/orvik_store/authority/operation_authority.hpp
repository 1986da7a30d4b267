#pragma once
// Operation authority as the store needs it: connection preparation, the
// guard SQL functions, the enrolment floors and the row guard run before
// every upsert.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_store::sqlite {
class Connection;
}
namespace orvik_store::store {
class Store;
}

namespace orvik_store::authority {

inline constexpr const char* kForeignAuthority = "An operation authority belongs to its original workspace.";
inline constexpr const char* kMixedScope =
    "An operation family is either company-wide or per location, never both. Reconcile its "
    "authorities.";

// Registers the guard functions, brings the authority side tables up to date
// and replays every stored authority row into the enrolment floors (in one
// transaction of its own unless one is open). Safe to run any number of
// times. Throws StoreError.
void prepare_connection(sqlite::Connection& connection);

// Registers the deterministic SQL functions "orvik_initial_enrollment_guard_version",
// "orvik_authority_guard_version" and "orvik_authority_scope_guard_version"
// (each answers 1), which the guard triggers call.
void register_guard_functions(sqlite::Connection& connection);

// Checks one row about to be written; throws StoreError (WriteRefused) when
// operation authority refuses it.
void guard_row(store::Store& store, std::string_view table, const nlohmann::json& row);

// Refuses (WriteRefused) unless this installation may post stock at both
// ends of a transfer, by the same rules as the row guard; passes when the
// store enforces no stock authority. Checked before a transfer writes
// anything, so a refused transfer never leaves one half behind.
void require_transfer(store::Store& store, std::string_view source_location_id,
                      std::string_view destination_location_id);

// Before a backup replaces the workspace, inside the restore's transaction:
// refuses while an authority of the company is live at an installation with
// an active or suspended grant and its family is not frozen at its epoch,
// then deletes the company's installation grants.
void prepare_restore(store::Store& store);

// --- enrolment floors ---------------------------------------------------------

struct EnrollmentFloor {
    std::string authority;
    std::int64_t epoch = 0;
    std::optional<std::string> incarnation;
};

// Raises the floor of (company, family, scope) to the given authority when it
// is newer, and installs the version triggers of the guarded tables.
void remember_enrollment(sqlite::Connection& connection, std::string_view company_id, std::string_view family,
                         const std::optional<std::string>& scope, std::string_view authority, std::int64_t epoch,
                         const std::optional<std::string>& incarnation);

// The floor of the store's company for the family and scope, if any.
std::optional<EnrollmentFloor> enrollment_floor(store::Store& store, std::string_view family,
                                                const std::optional<std::string>& scope);

// Adds "authority_incarnation" and the scope column to an old floor table.
void upgrade_enrollment_floor(sqlite::Connection& connection);

// Rebuilds a table made before per-location scopes with "scope_location_id"
// ('' for every old row). Does nothing when the column is there.
void rebuild_with_scope(sqlite::Connection& connection, std::string_view table, std::string_view create_sql,
                        std::string_view kept_columns);

// Creates the installation grants and freeze fences tables when missing and
// upgrades the fences' scope.
void ensure_authority_tables(sqlite::Connection& connection);

}  // namespace orvik_store::authority
