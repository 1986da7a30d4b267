// What a backup restore asks of operation authority: no authority may still be
// live here, and the installation grants go, so a restored workspace needs a
// new registration before postings that need one.

#include <sqlite3.h>

#include "authority/operation_authority_tables.hpp"
#include "orvik_store/authority/operation_authority.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::authority {

namespace {

// A live authority held by a granted installation whose family and scope
// carry no freeze fence at the authority's epoch or above.
constexpr const char* kRestoreLiveAuthoritySql =
    "SELECT EXISTS(SELECT 1 FROM operation_authorities a WHERE a.company_id=?1 AND a.deleted_at IS NULL "
    "AND EXISTS(SELECT 1 FROM authority_installation_grants g WHERE g.company_id=?1 AND "
    "g.device_id=a.authority AND g.state IN ('active','suspended')) "
    "AND NOT EXISTS(SELECT 1 FROM authority_freeze_fences f WHERE f.company_id=?1 AND "
    "f.operation_family=a.operation_family AND f.scope_location_id=COALESCE(a.scope_location_id,'') AND "
    "f.authority_epoch>=a.authority_epoch))";

}  // namespace

void prepare_restore(store::Store& store) {
    sqlite::Connection& connection = store.connection();
    if (sqlite3_get_autocommit(connection.handle()) != 0)
        throw store::StoreError::write_refused("Authority restore checks require a transaction.");
    ensure_authority_tables(connection);
    auto live = connection.prepare(kRestoreLiveAuthoritySql);
    live.bind(1, store.company_id());
    if (live.step() && live.column_int(0) != 0)
        throw store::StoreError::write_refused("Freeze and reconcile this hub's operation authority before restoring.");
    auto grants = connection.prepare("DELETE FROM authority_installation_grants WHERE company_id=?1");
    grants.bind(1, store.company_id());
    grants.execute();
}

}  // namespace orvik_store::authority
