#include <gtest/gtest.h>

#include <regex>

#include "orvik_bridge/api/outbox/outbox.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/write_errors.hpp"
#include "workspace_test_support.hpp"

namespace {

using namespace workspace_test;
using orvik_native::bridge::waitForTask;
using orvik_native::workspace::HubManagedWrite;
using orvik_native::workspace::NativeWorkspace;
using orvik_native::workspace::WriteRefused;
using orvik_native::workspace::WriteWiring;

class WriteGateTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (workspace && !workspace->closed()) waitForTask(workspace->close());
    }
    std::int64_t handle() const { return workspace->handle(); }
    std::optional<TestRow> stored(const std::string& table, const std::string& id) {
        return waitForTask(workspace->readById(testCodec(table), id));
    }
    std::shared_ptr<NativeWorkspace> workspace;
};

TEST_F(WriteGateTest, ALanClientIsRefusedHubManagedTablesBeforeTheCoreAndWritesItsOwn) {
    workspace = memoryWorkspace(true);
    auto taxCodes = workspace->repository(testCodec("tax_codes"), WriteWiring::BusinessWrites);
    try {
        waitForTask(taxCodes.save(taxCode("t-1", "VAT")));
        FAIL() << "written";
    } catch (const HubManagedWrite& refused) {
        EXPECT_EQ(refused.reason(), "This is managed on the main device. Make the change there.");
    }
    // Nothing reached the core: neither the row nor the wiring.
    EXPECT_FALSE(workspace->writeWiringSent());
    EXPECT_EQ(stored("tax_codes", "t-1"), std::nullopt);

    // A client-writable table reaches the core, after the wiring.
    auto customers = workspace->repository(testCodec("customers"), WriteWiring::BusinessWrites);
    waitForTask(customers.save(customer("c-1", "Amina")));
    EXPECT_TRUE(coreLanSeat(handle()));
    EXPECT_TRUE(stored("customers", "c-1").has_value());

    // The other writers of every table: deletes and bulk saves are gated too.
    EXPECT_THROW(waitForTask(taxCodes.saveAll({taxCode("t-2", "ZERO")})), HubManagedWrite);
    EXPECT_THROW(waitForTask(taxCodes.remove("t-1")), HubManagedWrite);
    EXPECT_THROW(waitForTask(taxCodes.restoreAll({{"t-old", taxCode("t-3", "EX")}})), HubManagedWrite);
}

TEST_F(WriteGateTest, WiringsOtherThanBusinessPassTheGateWithoutSendingTheWiring) {
    workspace = memoryWorkspace(true);
    auto credentials = workspace->repository(testCodec("local_credentials"), WriteWiring::CredentialWrites);
    waitForTask(credentials.save(row("cred-1", {{"user_id", "u-1"}})));
    EXPECT_TRUE(stored("local_credentials", "cred-1").has_value());
    EXPECT_FALSE(workspace->writeWiringSent());
}

TEST_F(WriteGateTest, WithoutTheLanFlagAHubManagedTableIsWrittenAfterOneWiringCall) {
    workspace = memoryWorkspace(false);
    // The core believes otherwise until the wiring arrives.
    setCoreLanSeat(handle(), true);
    auto taxCodes = workspace->repository(testCodec("tax_codes"), WriteWiring::BusinessWrites);
    waitForTask(taxCodes.save(taxCode("t-1", "VAT")));
    EXPECT_FALSE(coreLanSeat(handle()));
    EXPECT_TRUE(stored("tax_codes", "t-1").has_value());

    // Sent once: a later gated write does not send it again.
    setCoreLanSeat(handle(), true);
    auto customers = workspace->repository(testCodec("customers"), WriteWiring::BusinessWrites);
    waitForTask(customers.save(customer("c-1", "Amina")));
    EXPECT_TRUE(coreLanSeat(handle()));
}

TEST_F(WriteGateTest, TheCoresCodedRefusalBecomesHubManagedWriteInTheReplacedWording) {
    workspace = memoryWorkspace(false);
    auto taxCodes = workspace->repository(testCodec("tax_codes"), WriteWiring::BusinessWrites);
    waitForTask(taxCodes.save(taxCode("t-1", "VAT")));  // the wiring is sent now
    setCoreLanSeat(handle(), true);                     // the core now refuses hub-managed tables

    const auto previous = HubManagedWrite::describe;
    HubManagedWrite::describe = [] { return std::string("Hii inasimamiwa kwenye kifaa kikuu. Fanya badiliko hapo."); };
    std::string reason;
    try {
        waitForTask(taxCodes.save(taxCode("t-2", "ZERO")));
    } catch (const WriteRefused& refused) {
        reason = refused.reason();
        EXPECT_NE(dynamic_cast<const HubManagedWrite*>(&refused), nullptr);
    }
    HubManagedWrite::describe = previous;
    EXPECT_EQ(reason, "Hii inasimamiwa kwenye kifaa kikuu. Fanya badiliko hapo.");
    EXPECT_EQ(stored("tax_codes", "t-2"), std::nullopt);

    // An edit save is not translated: the core's own text arrives.
    const std::string raw = failureOf(taxCodes.saveEdit(taxCode("t-1", "VAT"), {{"code", "VAT"}}, {{"row", {}}}));
    EXPECT_NE(raw.find("LAN_HUB_MANAGED: tax_codes"), std::string::npos) << raw;
}

TEST(HubManagedTranslationTest, OnlyALowerCaseTableNameAfterTheCodeMatches) {
    using orvik_native::workspace::namesHubManagedTable;
    struct Case {
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"LAN_HUB_MANAGED: tax_codes is managed on the main device.", true},
        {"refused: LAN_HUB_MANAGED: purchase_orders", true},
        {"LAN_HUB_MANAGED: TaxCodes", false},
        {"LAN_HUB_MANAGED:tax_codes", false},
        {"lan_hub_managed: tax_codes", false},
        {"a row must be a JSON object", false},
    };
    for (const auto& c : cases) EXPECT_EQ(namesHubManagedTable(c.text), c.matches) << c.text;
}

TEST_F(WriteGateTest, EmptyBulkWritesCallNothing) {
    workspace = memoryWorkspace(true);
    waitForTask(workspace->close());
    // Even on a closed handle: no gate, no core call.
    auto taxCodes = workspace->repository(testCodec("tax_codes"), WriteWiring::BusinessWrites);
    EXPECT_NO_THROW(waitForTask(taxCodes.saveAll({})));
    EXPECT_NO_THROW(waitForTask(taxCodes.restoreAll({})));
    EXPECT_FALSE(workspace->writeWiringSent());
}

TEST(DeletionStampTest, MillisecondsAndMicrosecondsOnlyWhenNotZero) {
    using orvik_native::workspace::deletionStamp;
    using namespace std::chrono;
    const sys_days day = year{2024} / May / 1;
    const auto at = day + hours{9} + minutes{30};
    EXPECT_EQ(deletionStamp(at), "2024-05-01T09:30:00.000Z");
    EXPECT_EQ(deletionStamp(at + microseconds{123456}), "2024-05-01T09:30:00.123456Z");
    EXPECT_EQ(deletionStamp(at + microseconds{123000}), "2024-05-01T09:30:00.123Z");
    EXPECT_EQ(deletionStamp(at + microseconds{7}), "2024-05-01T09:30:00.000007Z");
    EXPECT_EQ(deletionStamp(at + nanoseconds{999}), "2024-05-01T09:30:00.000Z");
}

TEST_F(WriteGateTest, DeleteSendsTheGivenStampOrTheCurrentUtcTime) {
    workspace = memoryWorkspace();
    auto customers = workspace->repository(testCodec("customers"), WriteWiring::BusinessWrites);
    waitForTask(customers.saveAll({customer("c-1", "Amina"), customer("c-2", "Baraka")}));

    EXPECT_TRUE(waitForTask(customers.remove("c-1", "2026-02-03T04:05:06.789Z")));
    EXPECT_EQ(stored("customers", "c-1")->deletedAt, "2026-02-03T04:05:06.789Z");

    const auto before = orvik_common::time::now_iso8601_utc();
    EXPECT_TRUE(waitForTask(customers.remove("c-2")));
    const auto deleted = stored("customers", "c-2")->deletedAt.value_or("");
    EXPECT_TRUE(std::regex_match(deleted, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?Z)"))) << deleted;
    EXPECT_GE(deleted.substr(0, 19), before.substr(0, 19));
    EXPECT_FALSE(waitForTask(customers.remove("nobody")));
}

TEST_F(WriteGateTest, AccessValuesDecideWhatTheOutboxQueues) {
    workspace = memoryWorkspace();
    const auto queued = [&] { return orvik_bridge::api::outbox::pending_mutation_count(handle()); };
    const auto start = queued();
    auto audit = workspace->repository(testCodec("audit_logs"), WriteWiring::ActivationRecoveryWrites);
    waitForTask(
        audit.save(row("a-1", {{"actor", "Amina"}, {"action", "create"}, {"entity", "c"}, {"entity_id", "x"}})));
    EXPECT_EQ(queued(), start + 1) << "activation recovery writes are queued for upload";

    auto credentials = workspace->repository(testCodec("local_credentials"), WriteWiring::CredentialWrites);
    waitForTask(credentials.save(row("cred-1", {{"user_id", "u-1"}})));
    EXPECT_EQ(queued(), start + 1) << "credentials never leave the device";

    auto customers = workspace->repository(testCodec("customers"), WriteWiring::BusinessWrites);
    waitForTask(customers.save(customer("c-1", "Amina")));
    EXPECT_EQ(queued(), start + 2);
}

TEST_F(WriteGateTest, SearchIdsAnswersASetOfMatchingIds) {
    workspace = memoryWorkspace();
    orvik_native::workspace::NativeCustomersRepositoryOf<TestRow> customers(workspace, testCodec("customers"));
    waitForTask(
        customers.saveAll({customer("c-1", "Amina Juma"), customer("c-2", "Baraka"), customer("c-3", "Amina Said")}));
    EXPECT_EQ(waitForTask(customers.searchIds("Amina")), (std::set<std::string>{"c-1", "c-3"}));
    EXPECT_TRUE(waitForTask(customers.searchIds("Zawadi")).empty());
}

}  // namespace
