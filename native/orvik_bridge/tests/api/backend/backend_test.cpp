#include <gtest/gtest.h>

#include <filesystem>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/backend/backend.hpp"
#include "orvik_bridge/api/lan/lan_provenance.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"

namespace {

namespace backend = orvik_bridge::api::backend;
namespace ws = orvik_bridge::api::workspace;
namespace lan = orvik_bridge::api::lan;
using bridge_test::failure_of;

TEST(Backend, InspectNeverCreatesAndOpenCreatesTheSchema) {
    bridge_test::TempDir dir;
    auto path = dir.file("fresh.db");
    EXPECT_NE(failure_of([&] { backend::inspect_workspace(path.string()); }), "(answered)");
    EXPECT_FALSE(std::filesystem::exists(path));
    auto info = backend::open_workspace(path.string());
    EXPECT_EQ(info.user_version, 46);
    EXPECT_GT(info.table_count, 50);
    auto again = backend::inspect_workspace(path.string());
    EXPECT_EQ(again.user_version, info.user_version);
    EXPECT_EQ(again.table_count, info.table_count);
    EXPECT_EQ(backend::backend_version(), "orvik_core 0.1.0");
}

TEST(Backend, PlanTenders) {
    EXPECT_EQ(failure_of([] {
                  backend::plan_tenders({"cash"}, {10, 20}, {"cash"}, 30);
              }),
              "each tender needs an amount and a method");
    auto paid = backend::plan_tenders({"cash"}, {50}, {"cash"}, 30);
    ASSERT_TRUE(paid.change.has_value());
    EXPECT_FALSE(paid.refusal.has_value());
    EXPECT_DOUBLE_EQ(*paid.change, 20);
    auto refused = backend::plan_tenders({"cash"}, {10}, {"cash"}, 30);
    EXPECT_TRUE(refused.refusal.has_value());
    EXPECT_FALSE(refused.change.has_value());
    EXPECT_EQ(failure_of([] { backend::deliberate_panic(); }), "deliberate panic to exercise the bridge boundary");
}

TEST(Backend, LanProvenanceWithoutCapabilityTablesIsEmpty) {
    auto handle = ws::open_memory_workspace_store(bridge_test::kCompany);
    EXPECT_EQ(lan::capture_lan_business_provenance(handle), "{}");
    ws::close_workspace_store(handle);
}

}  // namespace
