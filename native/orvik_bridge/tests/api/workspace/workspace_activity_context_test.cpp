#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/store/store.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace registry = orvik_bridge::registry;
using bridge_test::kCompany;

void insert_audit_row(ws::Handle handle, const std::string& id, const std::string& created_at) {
    registry::with_store(handle, [&](orvik_store::store::Store& store) {
        store.connection().exec(
            "INSERT INTO audit_logs (id, company_id, created_at, updated_at, version, actor, action, entity, "
            "entity_id) "
            "VALUES ('" +
            id + "', '" + kCompany + "', '" + created_at + "', '" + created_at +
            "', 1, 'System', 'update', 'products', 'p1')");
    });
}

long long audit_rows_with(ws::Handle handle, const std::string& id) {
    return registry::with_store(handle, [&](orvik_store::store::Store& store) {
        return store.connection().query_int("SELECT COUNT(*) FROM audit_logs WHERE id = '" + id + "'");
    });
}

// Setting a signed-in person's context prunes the device log, but never inside
// an App transaction and never for a context without a person.
TEST(WorkspaceActivityContext, PrunesTheDeviceLogOnlyForAnActorOutsideAnAppTransaction) {
    struct Case {
        const char* name;
        std::optional<std::string> actor_id;
        bool in_app_transaction;
        bool old_row_pruned;
    };
    const Case cases[] = {
        {"actor, no transaction", "user-1", false, true},
        {"actor, App transaction open", "user-1", true, false},
        {"no actor", std::nullopt, false, false},
        {"blank actor counts as none", "   ", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto handle = ws::open_memory_workspace_store(kCompany);
        insert_audit_row(handle, "old", "2000-01-01T00:00:00.000Z");
        insert_audit_row(handle, "recent", "2999-01-01T00:00:00.000Z");
        std::optional<std::uint64_t> token;
        if (c.in_app_transaction) token = ws::begin_transaction(handle);
        ws::set_activity_context(handle, c.actor_id, std::string("Ann"), std::nullopt, std::nullopt, std::nullopt);
        if (token) ws::commit_transaction(handle, *token);
        EXPECT_EQ(audit_rows_with(handle, "old"), c.old_row_pruned ? 0 : 1);
        EXPECT_EQ(audit_rows_with(handle, "recent"), 1);
        ws::close_workspace_store(handle);
    }
}

}  // namespace
