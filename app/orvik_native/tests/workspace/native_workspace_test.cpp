#include "orvik_native/workspace/native_workspace.hpp"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <future>
#include <map>
#include <thread>

#include "orvik_bridge/registry/registry.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "workspace_test_support.hpp"

namespace {

using namespace workspace_test;
using orvik_native::bridge::waitForTask;
using orvik_native::workspace::NativeWorkspace;
using orvik_native::workspace::WriteWiring;

TEST(NativeWorkspaceTest, OpensAFileWorkspaceReadsWritesAndClosesOnce) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("workspaces/w-1.sqlite").toStdString();
    ASSERT_TRUE(QDir().mkpath(dir.filePath("workspaces")));
    auto workspace = waitForTask(NativeWorkspace::open(kCompany, false, path));
    EXPECT_GT(workspace->handle(), 0);
    EXPECT_EQ(workspace->companyId(), kCompany);
    EXPECT_FALSE(workspace->writeWiringSent());

    const auto& customers = testCodec("customers");
    EXPECT_TRUE(waitForTask(workspace->readAll(customers)).empty());
    EXPECT_EQ(waitForTask(workspace->readById(customers, "nobody")), std::nullopt);

    auto repository = workspace->repository(customers, WriteWiring::BusinessWrites);
    waitForTask(repository.save(customer("c-1", "Amina")));
    auto stored = waitForTask(workspace->readById(customers, "c-1"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->columns["name"], "Amina");
    EXPECT_EQ(waitForTask(repository.all()).size(), 1U);

    waitForTask(workspace->close());
    EXPECT_TRUE(workspace->closed());
    // A second close sends nothing: closing the handle again would fail in the core.
    EXPECT_NO_THROW(waitForTask(workspace->close()));
    const std::string notOpen = "workspace " + std::to_string(workspace->handle()) + " is not open";
    EXPECT_EQ(failureOf(repository.all()), notOpen);
    EXPECT_EQ(failureOf(repository.save(customer("c-2", "Baraka"))), notOpen);

    // The file keeps what was written.
    auto reopened = waitForTask(NativeWorkspace::open(kCompany, false, path));
    EXPECT_NE(reopened->handle(), workspace->handle());
    EXPECT_EQ(waitForTask(reopened->readAll(customers)).size(), 1U);
    waitForTask(reopened->close());
}

TEST(NativeWorkspaceTest, AFailedOpenRaisesTheCoresSentenceAndMakesNoWorkspace) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("missing-folder/deeper/w.sqlite").toStdString();
    EXPECT_NE(failureOf(NativeWorkspace::open(kCompany, false, path)), "");
}

TEST(NativeWorkspaceTest, SetLanClientSendsOnlyAChangedFlagAndOnlyAfterTheWiringWasSent) {
    auto workspace = memoryWorkspace();
    // The same value: nothing stored, nothing sent.
    waitForTask(workspace->setLanClient(false));
    EXPECT_FALSE(workspace->writeWiringSent());
    // A new value before any gated write is kept but not sent.
    waitForTask(workspace->setLanClient(true));
    EXPECT_TRUE(workspace->lanClient());
    EXPECT_FALSE(coreLanSeat(workspace->handle()));

    // The first gated write sends the wiring with the current flag.
    auto customers = workspace->repository(testCodec("customers"), WriteWiring::BusinessWrites);
    waitForTask(customers.save(customer("c-1", "Amina")));
    EXPECT_TRUE(workspace->writeWiringSent());
    EXPECT_TRUE(coreLanSeat(workspace->handle()));

    // Once sent, a change is sent again at once.
    waitForTask(workspace->setLanClient(false));
    EXPECT_FALSE(coreLanSeat(workspace->handle()));
    waitForTask(workspace->close());
}

TEST(NativeWorkspaceTest, RowListsDecodeInTheCoresOrderOrFailWhole) {
    const auto& codec = testCodec("customers");
    using orvik_native::workspace::decodeRows;
    const std::string two =
        R"([{"id":"b","company_id":"co-1","created_at":"t","updated_at":"t","version":2.9,"deleted_at":null},)"
        R"({"id":"a","company_id":"co-1","created_at":"t","updated_at":"t","version":1,"deleted_at":"x"}])";
    auto rows = decodeRows(codec, two);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].id, "b");
    EXPECT_EQ(rows[0].version, 2);
    EXPECT_EQ(rows[1].deletedAt, "x");

    struct Case {
        const char* answer;
        const char* failure;
    };
    const Case cases[] = {
        {R"({"id":"a"})", "a row list must be a JSON array"},
        {R"([null])", "a row must be a JSON object"},
        {R"([{"id":"a","company_id":"co-1","created_at":"t","updated_at":"t","version":1},7])",
         "a row must be a JSON object"},
        {R"([{"id":5,"company_id":"co-1","created_at":"t","updated_at":"t","version":1}])", "id must be a text"},
    };
    for (const auto& c : cases) {
        try {
            decodeRows(codec, c.answer);
            ADD_FAILURE() << c.answer << " decoded";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), c.failure) << c.answer;
        }
    }
    EXPECT_THROW(decodeRows(codec, "[{"), std::runtime_error);
}

TEST(NativeWorkspaceTest, TheEventLoopKeepsTurningWhileTheWorkspaceThreadIsBlocked) {
    auto workspace = memoryWorkspace();
    std::promise<void> gate;
    std::shared_future<void> release = gate.get_future().share();
    std::atomic<bool> blocking{false};
    // A job that holds the workspace thread until the loop has turned enough.
    std::thread blocker([&]() {
        orvik_bridge::registry::on_workspace_thread([&](orvik_bridge::registry::Registry&) {
            blocking = true;
            release.wait();
        });
    });
    ASSERT_TRUE(waitUntil([&] { return blocking.load(); }));

    bool answered = false;
    auto read = [&]() -> QCoro::Task<void> {
        co_await workspace->readAll(testCodec("customers"));
        answered = true;
    };
    auto pending = read();
    int turns = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&]() { ++turns; });
    timer.start(1);
    EXPECT_TRUE(waitUntil([&] { return turns >= 20; }));
    EXPECT_FALSE(answered);  // still waiting on the blocked thread
    gate.set_value();
    blocker.join();
    EXPECT_TRUE(waitUntil([&] { return answered; }));
    waitForTask(workspace->close());
}

// Where the last row was decoded.
std::atomic<QThread*> decodedOn{nullptr};
TestRow decodeNoting(const nlohmann::json& json) {
    decodedOn = QThread::currentThread();
    return TestRow::fromJson(json);
}

TEST(NativeWorkspaceTest, RowsAreDecodedOffTheEventLoop) {
    static const orvik_native::codec::EntityCodec<TestRow> noting{"customers", &decodeNoting, &testRowToJson};
    auto workspace = memoryWorkspace();
    waitForTask(workspace->repository(noting, WriteWiring::BusinessWrites).save(customer("c-1", "Amina")));
    QThread* const loop = QCoreApplication::instance()->thread();
    ASSERT_EQ(waitForTask(workspace->readAll(noting)).size(), 1U);
    EXPECT_NE(decodedOn.exchange(nullptr), loop);
    ASSERT_TRUE(waitForTask(workspace->readById(noting, "c-1")).has_value());
    QThread* byId = decodedOn.exchange(nullptr);
    EXPECT_NE(byId, nullptr);
    EXPECT_NE(byId, loop);
    waitForTask(workspace->close());
}

TEST(NativeWorkspaceTest, QueryListAnswersTheListEnginesObjectOrItsFailure) {
    auto workspace = memoryWorkspace();
    const nlohmann::json answer = waitForTask(workspace->queryList({{"list", "sales_orders"}}));
    EXPECT_TRUE(answer.is_object());
    EXPECT_TRUE(answer.contains("rows")) << answer.dump();
    // A query that names no list is the engine's failure, passed through unchanged.
    const std::string failure = failureOf(workspace->queryList(nlohmann::json::object()));
    EXPECT_NE(failure, "");
    waitForTask(workspace->close());
    EXPECT_EQ(failureOf(workspace->queryList({{"list", "products"}})),
              "workspace " + std::to_string(workspace->handle()) + " is not open");
}

TEST(NativeWorkspaceTest, QueryListCountsCallsPerListName) {
    auto workspace = memoryWorkspace();
    EXPECT_TRUE(workspace->listQueryCounts().empty());
    waitForTask(workspace->queryList({{"list", "sales_orders"}}));
    waitForTask(workspace->queryList({{"list", "sales_orders"}, {"search", "a"}}));
    // Refused queries count too; a query without a list name counts under "".
    EXPECT_NE(failureOf(workspace->queryList(nlohmann::json::object())), "");
    EXPECT_NE(failureOf(workspace->queryList({{"list", "products"}})), "");
    EXPECT_NE(failureOf(workspace->queryList({{"list", "products"}, {"page", 2}})), "");
    const std::map<std::string, int> expected{{"", 1}, {"products", 2}, {"sales_orders", 2}};
    EXPECT_EQ(workspace->listQueryCounts(), expected);
    waitForTask(workspace->close());
}

}  // namespace
