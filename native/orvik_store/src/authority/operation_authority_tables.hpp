#pragma once
// Shared SQL and helpers of the operation-authority module files.

#include <optional>
#include <string>
#include <string_view>

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::authority {

inline constexpr const char* kCreateEnrollmentFloors =
    "CREATE TABLE IF NOT EXISTS authority_enrollment_floors("
    "company_id TEXT NOT NULL,"
    "operation_family TEXT NOT NULL,"
    "scope_location_id TEXT NOT NULL DEFAULT '',"
    "authority TEXT NOT NULL,"
    "authority_epoch INTEGER NOT NULL CHECK(authority_epoch>0),"
    "authority_incarnation TEXT,"
    "PRIMARY KEY(company_id,operation_family,scope_location_id))";

inline constexpr const char* kFloorKeptColumns =
    "company_id,operation_family,authority,authority_epoch,authority_incarnation";

inline constexpr const char* kCreateFreezeFences =
    "CREATE TABLE IF NOT EXISTS authority_freeze_fences("
    "company_id TEXT NOT NULL,"
    "operation_family TEXT NOT NULL,"
    "scope_location_id TEXT NOT NULL DEFAULT '',"
    "authority_epoch INTEGER NOT NULL,"
    "device_id TEXT NOT NULL,"
    "incarnation TEXT NOT NULL,"
    "command_id TEXT NOT NULL,"
    "frozen_at TEXT NOT NULL,"
    "PRIMARY KEY(company_id,operation_family,scope_location_id,authority_epoch))";

inline constexpr const char* kFenceKeptColumns =
    "company_id,operation_family,authority_epoch,device_id,incarnation,command_id,frozen_at";

inline constexpr const char* kCreateInstallationGrants =
    "CREATE TABLE IF NOT EXISTS authority_installation_grants("
    "company_id TEXT NOT NULL,"
    "device_id TEXT NOT NULL,"
    "incarnation TEXT NOT NULL,"
    "state TEXT NOT NULL CHECK(state IN ('active','suspended','pending','retired')),"
    "generation INTEGER NOT NULL CHECK(generation>0),"
    "PRIMARY KEY(company_id,device_id,incarnation))";

bool table_exists(sqlite::Connection& connection, std::string_view table);
bool has_column(sqlite::Connection& connection, std::string_view table, std::string_view column);
// '' for a company-wide authority, else its location id.
std::string scope_key(const std::optional<std::string>& scope);

}  // namespace orvik_store::authority
