#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_native/bridge/unavailable.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_native/workspace/workspace_unavailable.hpp"
#include "orvik_store/store/store.hpp"
#include "support/operations_workspace.hpp"

namespace workspace_operations_test {

namespace ws = orvik_bridge::api::workspace;
using nlohmann::json;
using operations_test::failureOf;
using operations_test::kCompany;
using orvik_native::bridge::waitForTask;
using Activity = std::array<std::optional<std::string>, 5>;

constexpr const char* kOpsStamp = "2026-01-05T08:00:00.000Z";

json opsRow(const std::string& id, json values) {
    json row = {
        {"id", id}, {"company_id", kCompany}, {"created_at", kOpsStamp}, {"updated_at", kOpsStamp}, {"version", 1}};
    row.update(values);
    return row;
}

class WorkspaceOperationsTest : public ::testing::Test {
  protected:
    operations_test::OperationsWorkspace fixture;
    orvik_native::workspace::NativeWorkspace& workspace = fixture.workspace();

    // Writes as the cloud does: no outbox item, no refusal.
    void replicate(const std::string& table, const json& row) {
        orvik_bridge::registry::with_store(fixture.handle(), [&](orvik_store::store::Store& store) {
            store.with_replication([&](orvik_store::store::Store& inside) { inside.entity(table).save(row); });
        });
    }
    void tell(const Activity& a) { waitForTask(workspace.tellActivity(a[0], a[1], a[2], a[3], a[4])); }
    std::int64_t queued() { return waitForTask(workspace.pendingMutationCount()); }
};

TEST_F(WorkspaceOperationsTest, OutboxIsReadInUploadOrderCountedAndTrimmed) {
    fixture.saveCategory("cat-1", "Drinks");
    fixture.saveCategory("cat-2", "Snacks");
    fixture.saveCategory("cat-1", "Cold drinks", 2);

    const auto rows = waitForTask(workspace.pendingMutations());
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(static_cast<std::int64_t>(rows.size()), queued());
    EXPECT_EQ(rows.front().recordId(), "cat-1");
    EXPECT_EQ(rows.front().table(), "product_categories");
    EXPECT_EQ(rows.front().companyId(), kCompany);
    EXPECT_EQ(rows.front().operation(), "insert");
    ASSERT_TRUE(rows.front().payload());
    EXPECT_EQ(json::parse(*rows.front().payload()).at("name"), "Drinks");
    EXPECT_EQ(rows.back().recordId(), "cat-1");  // the later write queues last

    // Two writes of cat-1 still name it once.
    EXPECT_EQ(waitForTask(workspace.pendingRecordIds("product_categories")), (std::set<std::string>{"cat-1", "cat-2"}));
    EXPECT_TRUE(waitForTask(workspace.pendingRecordIds("customers")).empty());

    const auto before = queued();
    // The empty list still reaches the core, which removes nothing.
    EXPECT_EQ(waitForTask(workspace.forgetPending({})), 0);
    EXPECT_EQ(queued(), before);
    const std::string first = rows.front().id();
    EXPECT_EQ(waitForTask(workspace.forgetPending({first, "not-queued", first})), 1);
    EXPECT_EQ(queued(), before - 1);
    const auto left = waitForTask(workspace.pendingMutations());
    for (const auto& row : left) EXPECT_NE(row.id(), first);
}

TEST_F(WorkspaceOperationsTest, TheCountLoaderFollowsTheOutbox) {
    auto count = workspace.pendingMutationCounter();
    EXPECT_EQ(waitForTask(count()), 0);
    fixture.saveCategory("cat-1", "Drinks");
    EXPECT_EQ(waitForTask(count()), 1);
}

TEST_F(WorkspaceOperationsTest, TellActivitySendsOnlyAChangedContext) {
    const Activity first{"u-1", "Asha", "dev-1", "Front desk", "Till 1"};
    tell(first);
    // From here every call that reaches the core fails, so a quiet answer proves nothing was sent.
    fixture.closeStore();
    EXPECT_EQ(failureOf([&] { tell(first); }), "(answered)");

    Activity newTerminal = first;
    newTerminal[4] = "Till 2";
    Activity noActor = first;
    noActor[0] = std::nullopt;
    Activity blankDevice = first;
    blankDevice[3] = "";
    Activity allAbsent{};
    for (const auto& changed : {newTerminal, noActor, blankDevice, allAbsent})
        EXPECT_EQ(failureOf([&] { tell(changed); }), fixture.notOpenSentence());
    // The failed sends kept the context the core last took.
    EXPECT_EQ(failureOf([&] { tell(first); }), "(answered)");
    EXPECT_EQ(failureOf([&] { tell(newTerminal); }), fixture.notOpenSentence());
}

TEST_F(WorkspaceOperationsTest, AFailedFirstTellIsSentAgain) {
    fixture.closeStore();
    const Activity context{"u-1", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(failureOf([&] { tell(context); }), fixture.notOpenSentence());
    EXPECT_EQ(failureOf([&] { tell(context); }), fixture.notOpenSentence());
}

TEST_F(WorkspaceOperationsTest, PurgeHardDeletesLocalRowsAndTheCoreRefusesBusinessTables) {
    for (const char* id : {"u-1", "u-2"}) {
        ws::save_row(fixture.handle(), "app_users",
                     opsRow(id, {{"name", id}, {"email", std::string(id) + "@shop.test"}, {"role", "cashier"}}).dump(),
                     ws::kLocalCredential);
    }
    waitForTask(workspace.purgeLocalRows({"u-1", "u-missing"}, "app_users"));
    EXPECT_FALSE(ws::read_by_id(fixture.handle(), "app_users", "u-1"));
    EXPECT_TRUE(ws::read_by_id(fixture.handle(), "app_users", "u-2"));

    const std::string refusal = failureOf([&] { waitForTask(workspace.purgeLocalRows({"c-1"}, "customers")); });
    EXPECT_EQ(refusal.rfind("customers may not be purged", 0), 0u) << refusal;
    EXPECT_NE(refusal.find("delete_row"), std::string::npos) << refusal;
}

TEST_F(WorkspaceOperationsTest, ApprovalRequiredAsksThePolicyWithActorActionAndContext) {
    replicate(
        "app_users",
        opsRow("u-cashier", {{"name", "Cas"}, {"email", "cas@shop.test"}, {"role", "cashier"}, {"is_active", true}}));
    replicate(
        "app_users",
        opsRow("u-manager", {{"name", "Man"}, {"email", "man@shop.test"}, {"role", "manager"}, {"is_active", true}}));
    EXPECT_FALSE(waitForTask(workspace.approvalRequired("u-cashier", "payment.record", {{"amount", 900}})));

    const json rules =
        json::array({{{"operation", "payment.record"},
                      {"condition", {{"amount", {{"gte", 500}}}}},
                      {"scope", {{"roles", {"cashier"}}, {"user_ids", json::array()}, {"location_ids", json::array()}}},
                      {"approvers", {{"roles", {"owner"}}, {"user_ids", json::array()}}},
                      {"channel", "either"},
                      {"evidence", "none"},
                      {"request_ttl_minutes", 60},
                      {"approval_ttl_minutes", 60}}});
    replicate("approval_policies", opsRow("policy-1", {{"published_by_user_id", "u-owner"},
                                                       {"published_at", kOpsStamp},
                                                       {"published_channel", "web"},
                                                       {"supersedes_version", 0},
                                                       {"rules_json", rules.dump()},
                                                       {"digest", "d"}}));
    struct Case {
        const char* actor;
        const char* action;
        json context;
        bool required;
    };
    const Case cases[] = {
        {"u-cashier", "payment.record", {{"amount", 900}}, true},
        {"u-cashier", "payment.record", {{"amount", 100}}, false},  // below the threshold
        {"u-manager", "payment.record", {{"amount", 900}}, false},  // outside the rule's roles
        {"u-cashier", "stock.adjust", {{"amount", 900}}, false},    // an operation the policy does not name
    };
    for (const auto& c : cases)
        EXPECT_EQ(waitForTask(workspace.approvalRequired(c.actor, c.action, c.context)), c.required)
            << c.actor << " " << c.action << " " << c.context.dump();
}

TEST_F(WorkspaceOperationsTest, TillTerminalRecordsReachTheCore) {
    const json assignment = waitForTask(workspace.posTerminalAssignment(std::nullopt, std::nullopt));
    ASSERT_TRUE(assignment.at("enabled").is_boolean()) << assignment.dump();
    EXPECT_TRUE(assignment.at("registration").is_null()) << assignment.dump();

    // The core's refusal codes arrive unchanged.
    EXPECT_EQ(failureOf([&] { waitForTask(workspace.configureTerminalHub("  ", "Front till")); }),
              "TERMINAL_HUB_REQUIRED");
    waitForTask(workspace.configureTerminalHub("dev-1", "Front till"));
    const std::string origin = waitForTask(workspace.preparePosTerminalOrigin());
    if (origin != "null") {
        EXPECT_TRUE(json::parse(origin).is_object()) << origin;
    }

    // The origin is recorded only inside the sale's transaction.
    EXPECT_EQ(failureOf([&] { waitForTask(workspace.recordPosSaleOrigin(origin, "so-1")); }),
              "TERMINAL_SALE_TRANSACTION_REQUIRED");
    const auto token = ws::begin_transaction(fixture.handle());
    waitForTask(workspace.recordPosSaleOrigin(origin, "so-1"));
    // An origin other than the prepared one is stale.
    EXPECT_EQ(failureOf([&] { waitForTask(workspace.recordPosSaleOrigin(R"({"terminal":"other"})", "so-2")); }),
              "TERMINAL_CONTEXT_STALE");
    ws::rollback_transaction(fixture.handle(), token);
}

TEST_F(WorkspaceOperationsTest, LanProvenanceIsAMap) {
    EXPECT_TRUE(waitForTask(workspace.captureLanBusinessProvenance()).is_object());
}

TEST_F(WorkspaceOperationsTest, CommandsWithoutACoreFailAtOnceAndLeaveTheStoreAlone) {
    fixture.saveCategory("cat-1", "Drinks");
    const auto before = queued();
    const json command = {{"action", "create"}, {"source", "pos"}, {"amount", 12.5}};
    struct Case {
        const char* name;
        std::function<QCoro::Task<json>()> call;
        const char* sentence;
    };
    const Case cases[] = {
        {"postExpense", [&] { return workspace.postExpense("u-1", command, "dev-1", "req-1"); },
         orvik_native::workspace::kExpensesUnavailable},
        {"replenishmentCommand", [&] { return workspace.replenishmentCommand("u-1", command, "", "repl-1"); },
         orvik_native::workspace::kReplenishmentUnavailable},
        {"expenseOptions", [&] { return workspace.expenseOptions(); }, orvik_native::workspace::kExpensesUnavailable},
    };
    for (const auto& c : cases) {
        try {
            waitForTask(c.call());
            ADD_FAILURE() << c.name << " answered";
        } catch (const orvik_native::bridge::OperationUnavailable& error) {
            EXPECT_STREQ(error.what(), c.sentence) << c.name;
        }
    }
    EXPECT_EQ(queued(), before);
    EXPECT_FALSE(ws::read_by_id(fixture.handle(), "expense_command_receipts", "req-1"));
    // Not even the write wiring went out ahead of the missing command.
    EXPECT_FALSE(workspace.writeWiringSent());
}

TEST_F(WorkspaceOperationsTest, AClosedWorkspaceFailsWithTheCoresSentence) {
    fixture.closeStore();
    const std::string notOpen = fixture.notOpenSentence();
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"pendingMutations", [&] { waitForTask(workspace.pendingMutations()); }},
        {"pendingMutationCount", [&] { waitForTask(workspace.pendingMutationCount()); }},
        {"pendingRecordIds", [&] { waitForTask(workspace.pendingRecordIds("sales_orders")); }},
        {"forgetPending", [&] { waitForTask(workspace.forgetPending({})); }},
        {"purgeLocalRows", [&] { waitForTask(workspace.purgeLocalRows({"u-1"}, "app_users")); }},
        {"approvalRequired", [&] { waitForTask(workspace.approvalRequired("u-1", "payment.record", json::object())); }},
        {"posTerminalAssignment", [&] { waitForTask(workspace.posTerminalAssignment(std::nullopt, "dev-1")); }},
        {"configureTerminalHub", [&] { waitForTask(workspace.configureTerminalHub("dev-1", "Till")); }},
        {"preparePosTerminalOrigin", [&] { waitForTask(workspace.preparePosTerminalOrigin()); }},
        {"recordPosSaleOrigin", [&] { waitForTask(workspace.recordPosSaleOrigin("null", "so-1")); }},
        {"captureLanBusinessProvenance", [&] { waitForTask(workspace.captureLanBusinessProvenance()); }},
    };
    for (const auto& [name, call] : calls) EXPECT_EQ(failureOf(call), notOpen) << name;
}

}  // namespace workspace_operations_test
