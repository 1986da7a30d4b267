#include "orvik_store/store/store.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "support/sql_trace.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::store {
namespace {

using nlohmann::json;
using test_support::kCompany;
using namespace std::chrono_literals;

class StoreTest : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::open_memory(kCompany);

    // Everything announced so far, one set per announcement.
    std::vector<TableSet> drain(Receiver& receiver) {
        std::vector<TableSet> sets;
        for (;;) {
            auto received = receiver.try_receive();
            if (received.status != Receiver::Status::Message) return sets;
            sets.push_back(std::move(received.tables));
        }
    }
};

TEST_F(StoreTest, OpensEmptyAndKnowsItsCompany) {
    EXPECT_EQ(store->company_id(), kCompany);
    EXPECT_EQ(store->depth(), 0u);
    EXPECT_EQ(store->replicating(), 0u);
    EXPECT_FALSE(store->authority_identity().has_value());
    EXPECT_EQ(store->generation("products"), 0u);
    EXPECT_EQ(store->changes().subscriber_count(), 0u);
    EXPECT_EQ(test_support::count_rows(*store, "products"), 0);
    EXPECT_EQ(store->connection().query_int("PRAGMA foreign_keys"), 1);
}

TEST_F(StoreTest, WrapRegistersTheListFunctions) {
    EXPECT_EQ(store->connection().query_int("SELECT orvik_lower('ABC') = 'abc'"), 1);
    EXPECT_EQ(store->connection().query_int("SELECT orvik_is_pos_sale('POS-1', '')"), 1);
}

TEST_F(StoreTest, NestedTransactionsUseDepthNamedSavepointsAndAnnounceOnce) {
    auto receiver = store->changes().subscribe();
    std::vector<std::string> names;
    store->transaction([&](Store& outer) {
        EXPECT_EQ(outer.depth(), 1u);
        outer.note_change("products");
        outer.transaction([&](Store& inner) {
            EXPECT_EQ(inner.depth(), 2u);
            inner.note_change("customers");
        });
        EXPECT_EQ(outer.depth(), 1u);
        EXPECT_TRUE(drain(receiver).empty()) << "nothing is announced before the outermost commit";
    });
    EXPECT_EQ(store->depth(), 0u);
    const auto sets = drain(receiver);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], (TableSet{"customers", "products"}));
    EXPECT_EQ(store->generation("products"), 1u);
    EXPECT_EQ(store->generation("customers"), 1u);
}

// The savepoint statements that nested transactions send, in order.
TEST_F(StoreTest, NestedTransactionsSendDepthNamedSavepointStatements) {
    struct Case {
        const char* label;
        bool inner_fails;
        std::vector<std::string> statements;
    };
    const Case cases[] = {
        {"both commit",
         false,
         {"SAVEPOINT orvik_sp_0", "SAVEPOINT orvik_sp_1", "RELEASE orvik_sp_1", "RELEASE orvik_sp_0"}},
        {"inner fails",
         true,
         // One batch: SQLite traces each statement with its own text, separator included.
         {"SAVEPOINT orvik_sp_0", "SAVEPOINT orvik_sp_1", "ROLLBACK TO orvik_sp_1;", "RELEASE orvik_sp_1",
          "RELEASE orvik_sp_0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test_support::SqlTrace trace(store->connection().handle());
        store->transaction([&](Store& outer) {
            try {
                outer.transaction([&](Store&) {
                    if (c.inner_fails) throw std::runtime_error("inner work fails");
                });
            } catch (const std::runtime_error&) {
            }
        });
        std::vector<std::string> savepoints;
        for (const auto& statement : trace.statements())
            if (statement.rfind("SAVEPOINT", 0) == 0 || statement.rfind("RELEASE", 0) == 0 ||
                statement.rfind("ROLLBACK", 0) == 0)
                savepoints.push_back(statement);
        EXPECT_EQ(savepoints, c.statements);
        EXPECT_EQ(store->depth(), 0u);
    }
}

TEST_F(StoreTest, BeginNamesSavepointsByOuterDepth) {
    auto first = store->begin();
    auto second = store->begin();
    EXPECT_EQ(first.name, "orvik_sp_0");
    EXPECT_EQ(first.outer_depth, 0u);
    EXPECT_EQ(second.name, "orvik_sp_1");
    EXPECT_EQ(second.outer_depth, 1u);
    EXPECT_EQ(store->depth(), 2u);
    store->end(second, true);
    EXPECT_EQ(store->depth(), 1u);
    store->end(first, false);
    EXPECT_EQ(store->depth(), 0u);
}

TEST_F(StoreTest, FailingInnerWorkRollsBackOnlyItsSavepoint) {
    auto receiver = store->changes().subscribe();
    auto products = store->entity("products");
    store->transaction([&](Store& outer) {
        products.save(test_support::product("p-outer"));
        EXPECT_THROW(outer.transaction([&](Store& inner) {
            inner.entity("customers")
                .save({{"id", "c-1"},
                       {"company_id", kCompany},
                       {"created_at", test_support::kStamp},
                       {"updated_at", test_support::kStamp},
                       {"version", 1},
                       {"name", "Ada"}});
            EXPECT_EQ(test_support::count_rows(inner, "customers"), 1);
            throw std::runtime_error("inner work fails");
        }),
                     std::runtime_error);
        EXPECT_EQ(outer.depth(), 1u);
    });
    EXPECT_EQ(test_support::count_rows(*store, "products"), 1);
    EXPECT_EQ(test_support::count_rows(*store, "customers"), 0);
    const auto sets = drain(receiver);
    ASSERT_EQ(sets.size(), 1u);
    // The rolled-back inner table is still announced with the outer commit.
    EXPECT_EQ(sets[0], (TableSet{"customers", "products"}));
}

TEST_F(StoreTest, FailingOuterWorkRollsBackEverythingAndAnnouncesNothing) {
    auto receiver = store->changes().subscribe();
    EXPECT_THROW(store->transaction([&](Store& outer) {
        outer.entity("products").save(test_support::product("p-1"));
        outer.transaction([&](Store& inner) { inner.entity("products").save(test_support::product("p-2")); });
        throw StoreError::write_refused("stop");
    }),
                 StoreError);
    EXPECT_EQ(store->depth(), 0u);
    EXPECT_EQ(test_support::count_rows(*store, "products"), 0);
    EXPECT_TRUE(drain(receiver).empty());
    EXPECT_EQ(store->generation("products"), 0u);
    EXPECT_TRUE(store->changed_tables().empty());
}

TEST_F(StoreTest, TransactionReturnsTheWorkResultAndRethrowsTheWorkError) {
    EXPECT_EQ(store->transaction([](Store&) { return 42; }), 42);
    int value = 7;
    int& same = store->transaction([&](Store&) -> int& { return value; });
    EXPECT_EQ(&same, &value);
    try {
        store->transaction([](Store&) -> int { throw StoreError::write_refused("No."); });
        FAIL() << "the work's error must reach the caller";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::WriteRefused);
        EXPECT_STREQ(error.what(), "No.");
    }
    EXPECT_EQ(store->depth(), 0u);
}

// Rows and the sink's own writes disappear with the frame that rolls back,
// at whatever depth it sits; the frames outside it keep theirs.
struct RollbackCase {
    int depth;         // nested transactions, each writing one product
    int caught_below;  // the failure is caught outside this level (0: reaches the caller)
};

void PrintTo(const RollbackCase& c, std::ostream* out) {
    *out << "depth " << c.depth << ", caught below " << c.caught_below;
}

class RollbackDepthTest : public StoreTest, public ::testing::WithParamInterface<RollbackCase> {};

TEST_P(RollbackDepthTest, RollbackAtAnyDepthLeavesNoRowsAndNoSinkRecords) {
    const auto depth = GetParam().depth;
    const auto caught_below = GetParam().caught_below;
    auto log = std::make_shared<test_support::SinkLog>();
    std::function<void(Store&, int)> nest = [&](Store& s, int level) {
        s.entity("products")
            .with_mutations(std::make_unique<test_support::RecordingSink>(
                std::move(test_support::RecordingSink(log).writing_log())))
            .save(test_support::product("p-" + std::to_string(level)));
        if (level == depth) throw std::runtime_error("fail at the innermost level");
        auto inner = [&](Store& i) { nest(i, level + 1); };
        if (level == caught_below)
            EXPECT_THROW(s.transaction(inner), std::runtime_error);
        else
            s.transaction(inner);
    };
    auto outer = [&](Store& s) { nest(s, 1); };
    if (caught_below == 0)
        EXPECT_THROW(store->transaction(outer), std::runtime_error);
    else
        store->transaction(outer);
    EXPECT_EQ(store->depth(), 0u);
    EXPECT_EQ(test_support::count_rows(*store, "products"), caught_below);
    EXPECT_EQ(test_support::sink_log_rows(*store), caught_below);
    for (int level = 1; level <= depth; ++level)
        EXPECT_EQ(store->entity("products").by_id("p-" + std::to_string(level)).has_value(), level <= caught_below)
            << "level " << level;
    EXPECT_EQ(log->records.size(), static_cast<std::size_t>(depth)) << "the sink was called each time";
}

INSTANTIATE_TEST_SUITE_P(Depths, RollbackDepthTest,
                         ::testing::Values(RollbackCase{1, 0}, RollbackCase{2, 0}, RollbackCase{3, 0},
                                           RollbackCase{5, 0}, RollbackCase{2, 1}, RollbackCase{4, 1},
                                           RollbackCase{4, 2}, RollbackCase{4, 3}),
                         [](const auto& info) {
                             return "depth" + std::to_string(info.param.depth) + "_caught_below" +
                                    std::to_string(info.param.caught_below);
                         });

TEST_F(StoreTest, NoteChangeOutsideTransactionAnnouncesAtOnce) {
    auto receiver = store->changes().subscribe();
    store->note_change("products");
    const auto sets = drain(receiver);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], TableSet{"products"});
    EXPECT_EQ(store->generation("products"), 1u);
}

TEST_F(StoreTest, TableNotedThreeTimesIsAnnouncedOnce) {
    auto receiver = store->changes().subscribe();
    store->transaction([](Store& s) {
        for (int i = 0; i < 3; ++i) s.note_change("products");
    });
    const auto sets = drain(receiver);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], TableSet{"products"});
    EXPECT_EQ(store->generation("products"), 1u);
}

TEST_F(StoreTest, CommitWithoutChangesSendsNothing) {
    auto receiver = store->changes().subscribe();
    store->transaction([](Store&) {});
    store->changes().announce({});
    EXPECT_TRUE(drain(receiver).empty());
}

TEST_F(StoreTest, DroppedSubscriberIsCountedUntilTheNextAnnouncement) {
    auto kept = store->changes().subscribe();
    { auto dropped = store->changes().subscribe(); }
    EXPECT_EQ(store->changes().subscriber_count(), 2u);
    store->transaction([](Store&) {});  // empty: removes nobody
    EXPECT_EQ(store->changes().subscriber_count(), 2u);
    store->note_change("products");
    EXPECT_EQ(store->changes().subscriber_count(), 1u);
    EXPECT_EQ(drain(kept).size(), 1u);
}

TEST_F(StoreTest, ReceiverWaitsAcrossThreadsAndSeesTheStoreClose) {
    auto receiver = store->changes().subscribe();
    EXPECT_EQ(receiver.receive_for(10ms).status, Receiver::Status::Timeout);
    std::vector<TableSet> seen;
    bool disconnected = false;
    std::thread watcher([&] {
        for (;;) {
            auto received = receiver.receive_for(100ms);
            if (received.status == Receiver::Status::Message) seen.push_back(received.tables);
            if (received.status == Receiver::Status::Disconnected) {
                disconnected = true;
                return;
            }
        }
    });
    store->note_change("products");
    store->note_change("customers");
    store.reset();  // closing the store disconnects the channel
    watcher.join();
    EXPECT_TRUE(disconnected);
    ASSERT_EQ(seen.size(), 2u) << "queued sets arrive before the disconnect";
    EXPECT_EQ(seen[0], TableSet{"products"});
    EXPECT_EQ(seen[1], TableSet{"customers"});
}

TEST_F(StoreTest, AuthorityIdentityRefusesBlankAndCloud) {
    // White space is Unicode's: no-break, em and ideographic spaces are blank too.
    for (const char* refused : {"", "   ", "\t\n", "cloud", "\xC2\xA0", "\xE2\x80\x83 \xE3\x80\x80"}) {
        try {
            store->set_authority_identity(refused, false);
            ADD_FAILURE() << "accepted '" << refused << "'";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreError::Kind::WriteRefused);
            EXPECT_STREQ(error.what(), "A verified authority identity is required.");
        }
        EXPECT_FALSE(store->authority_identity().has_value());
    }
    store->set_authority_identity(" cloud", false);
    EXPECT_EQ(store->authority_identity(), (AuthorityIdentity{" cloud", false}));
    store->set_authority_identity("device-7", true);
    EXPECT_EQ(store->authority_identity(), (AuthorityIdentity{"device-7", true}));
    EXPECT_THROW(store->set_authority_identity("cloud", false), StoreError);
    EXPECT_EQ(store->authority_identity(), (AuthorityIdentity{"device-7", true}));
}

TEST_F(StoreTest, WithReplicationRaisesTheCountAndRestoresItOnFailure) {
    store->with_replication([](Store& s) {
        EXPECT_EQ(s.replicating(), 1u);
        EXPECT_EQ(s.depth(), 1u);
        s.with_replication([](Store& inner) { EXPECT_EQ(inner.replicating(), 2u); });
        EXPECT_EQ(s.replicating(), 1u);
    });
    EXPECT_EQ(store->replicating(), 0u);
    EXPECT_THROW(store->with_replication([](Store&) { throw std::runtime_error("bad data"); }), std::runtime_error);
    EXPECT_EQ(store->replicating(), 0u);
    EXPECT_EQ(store->depth(), 0u);
}

TEST_F(StoreTest, FailedReleaseReplacesTheResultAndKeepsChangedTablesForTheNextEnd) {
    auto receiver = store->changes().subscribe();
    try {
        store->transaction([](Store& s) {
            s.note_change("products");
            // Releasing the savepoint behind the store's back makes its own RELEASE fail.
            s.connection().exec("RELEASE orvik_sp_0");
            return 1;
        });
        FAIL() << "the failed RELEASE must be reported";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::Sqlite);
        EXPECT_NE(std::string(error.what()).find("no such savepoint"), std::string::npos) << error.what();
    }
    EXPECT_EQ(store->depth(), 0u);
    EXPECT_EQ(store->activity().mark_count(), 0u);
    EXPECT_EQ(store->changed_tables(), TableSet{"products"});
    EXPECT_TRUE(drain(receiver).empty());
    store->transaction([](Store& s) { s.note_change("customers"); });
    const auto sets = drain(receiver);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], (TableSet{"customers", "products"}));
}

TEST_F(StoreTest, ActivityMarksFollowSavepoints) {
    auto& buffer = store->activity();
    auto context = std::make_shared<const activity::ActivityContext>();
    std::vector<activity::Observation> flushed;
    int writer_depth = -1;
    buffer.set_entry_writer([&](Store& s, activity::ActivityBuffer&, std::vector<activity::Observation> observations,
                                activity::BeforeImages) {
        writer_depth = static_cast<int>(s.depth());
        flushed = std::move(observations);
    });
    store->transaction([&](Store& s) {
        EXPECT_EQ(buffer.mark_count(), 1u);
        buffer.observe({"products", "p-1", "insert", context});
        buffer.keep_before_image("products", "p-1", nullptr);
        EXPECT_THROW(s.transaction([&](Store&) {
            buffer.observe({"products", "p-2", "insert", context});
            throw std::runtime_error("inner fails");
        }),
                     std::runtime_error);
        EXPECT_EQ(buffer.observation_count(), 1u) << "the inner frame's observation is dropped";
        EXPECT_EQ(buffer.before_image_count(), 1u) << "images stay until the outermost end";
    });
    EXPECT_EQ(writer_depth, 2) << "the flush runs in a nested frame of the commit";
    ASSERT_EQ(flushed.size(), 1u);
    EXPECT_EQ(flushed[0].record_id, "p-1");
    EXPECT_FALSE(buffer.has_pending());
    EXPECT_EQ(buffer.before_image_count(), 0u);
    EXPECT_EQ(buffer.mark_count(), 0u);
}

TEST_F(StoreTest, OutermostRollbackEmptiesTheActivityBuffer) {
    auto& buffer = store->activity();
    auto context = std::make_shared<const activity::ActivityContext>();
    EXPECT_THROW(store->transaction([&](Store&) {
        buffer.observe({"products", "p-1", "update", context});
        buffer.keep_before_image("products", "p-1", std::make_shared<const json>(json::object()));
        throw std::runtime_error("fails");
    }),
                 std::runtime_error);
    EXPECT_EQ(buffer.observation_count(), 0u);
    EXPECT_EQ(buffer.before_image_count(), 0u);
}

TEST_F(StoreTest, CommitWithoutObservationsDoesNotRunTheEntryWriter) {
    int runs = 0;
    store->activity().set_entry_writer(
        [&](Store&, activity::ActivityBuffer&, std::vector<activity::Observation>, activity::BeforeImages) { ++runs; });
    store->transaction([](Store& s) { s.entity("products").save(test_support::product("p-1")); });
    EXPECT_EQ(runs, 0);
}

TEST_F(StoreTest, FailingFlushIsReportedAndTheCommitGoesOn) {
    auto context = std::make_shared<const activity::ActivityContext>();
    store->activity().set_entry_writer(
        [](Store& s, activity::ActivityBuffer&, std::vector<activity::Observation>, activity::BeforeImages) {
            s.entity("customers").save({{"id", "c-partial"}});  // fails on NOT NULL
        });
    testing::internal::CaptureStderr();
    store->transaction([&](Store& s) {
        s.entity("products").save(test_support::product("p-1"));
        s.activity().observe({"products", "p-1", "insert", context});
    });
    const auto printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.rfind("activity log: entries for this commit were not written: ", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
    EXPECT_EQ(test_support::count_rows(*store, "products"), 1);
    EXPECT_EQ(test_support::count_rows(*store, "customers"), 0);
    EXPECT_FALSE(store->activity().has_pending());
}

// Re-entrant misuse fails the call that misused the cell; the value is left
// as it was and the cell stays usable.
TEST(SingleThreadCell, ReentrantMisuseFailsTheCall) {
    store::SingleThreadCell<int> value(1);
    const auto failure_of = [](const auto& misuse) -> std::string {
        try {
            misuse();
        } catch (const store::CellMisuse& e) {
            return e.what();
        }
        return "no failure";
    };
    EXPECT_EQ(failure_of([&] { value.with([&](int&) { value.with([](int& v) { v = 2; }); }); }),
              "a store cell was changed while it was in use");
    EXPECT_EQ(failure_of([&] { value.with([&](int&) { (void)value.get(); }); }),
              "a store cell was read while it was being changed");
    EXPECT_EQ(failure_of([&] { value.read([&](const int&) { value.with([](int& v) { v = 3; }); }); }),
              "a store cell was changed while it was in use");
    EXPECT_EQ(value.get(), 1);
    value.with([](int& v) { v = 4; });
    // Nested reads are fine.
    EXPECT_EQ(value.read([&](const int& outer) { return outer + value.get(); }), 8);
}

TEST(StoreFileTest, OpenCreatesTheWorkspaceAndKeepsRowsAcrossOpens) {
    const auto path =
        std::filesystem::temp_directory_path() / ("orvik_store_test_" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(path);
    {
        auto store = Store::open(path.string(), kCompany);
        store->entity("products").save(test_support::product("p-1"));
    }
    {
        auto store = Store::open(path.string(), kCompany);
        EXPECT_EQ(store->generation("products"), 0u) << "generations start afresh at every open";
        const auto row = store->entity("products").by_id("p-1");
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ((*row)["name"], "Widget");
    }
    std::filesystem::remove(path);
}

TEST(StoreFileTest, OpenFailureIsASqliteError) {
    try {
        Store::open("/nonexistent-dir/for/sure/ws.sqlite", kCompany);
        FAIL() << "opening a file in a missing folder must fail";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::Sqlite);
    }
}

}  // namespace
}  // namespace orvik_store::store
