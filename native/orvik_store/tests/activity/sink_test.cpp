#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

#include "support/activity_support.hpp"
#include "activity/entries.hpp"
#include "orvik_store/store/error.hpp"

namespace orvik_store::test_support {
namespace {

using store::Store;

class ActivitySinkTest : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::open_memory(kCompany);
    activity::ActivityBuffer& buffer() { return store->activity(); }
};

TEST_F(ActivitySinkTest, RolledBackSavepointDropsOnlyItsOwnObservations) {
    for (int depth = 1; depth <= 3; ++depth) {
        SCOPED_TRACE(depth);
        auto fresh = Store::open_memory(kCompany);
        fresh->transaction([&](Store& s) {
            save(s, "products", test_support::product("kept"));
            std::function<void(Store&, int)> nest = [&](Store& inner, int left) {
                inner.transaction([&](Store& t) {
                    if (left > 1) {
                        nest(t, left - 1);
                        return;
                    }
                    save(t, "products", test_support::product("dropped"));
                    EXPECT_EQ(t.activity().observation_count(), 2u);
                    throw std::runtime_error("undo");
                });
            };
            EXPECT_THROW(nest(s, depth), std::runtime_error);
            EXPECT_EQ(s.activity().observation_count(), 1u);
        });
        const auto rows = audit_rows(*fresh);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].entity_id, "kept");
        EXPECT_EQ(test_support::count_rows(*fresh, "products"), 1);
        // The rolled-back row's outbox item went with it; the kept row's and its audit row's stay.
        EXPECT_EQ(fresh->connection().query_int(
                      "SELECT count(*) FROM pending_mutations WHERE \"table\"='products' AND record_id='dropped'"),
                  0);
        EXPECT_EQ(fresh->connection().query_int("SELECT count(*) FROM pending_mutations"), 2);
        EXPECT_EQ(fresh->activity().observation_count(), 0u);
        EXPECT_EQ(fresh->activity().mark_count(), 0u);
    }
}

TEST_F(ActivitySinkTest, OutermostRollbackLeavesNoRowsObservationsOrImages) {
    EXPECT_THROW(store->transaction([&](Store& s) {
        save(s, "products", test_support::product("p-1"));
        s.transaction([&](Store& t) { save(t, "customers", with(base("c-1"), {{"name", "Ada"}})); });
        EXPECT_EQ(s.activity().observation_count(), 2u);
        EXPECT_EQ(s.activity().before_image_count(), 2u);
        throw std::runtime_error("undo");
    }),
                 std::runtime_error);
    EXPECT_EQ(buffer().observation_count(), 0u);
    EXPECT_EQ(buffer().before_image_count(), 0u);
    EXPECT_EQ(test_support::count_rows(*store, "products"), 0);
    EXPECT_EQ(test_support::count_rows(*store, "audit_logs"), 0);
    EXPECT_EQ(test_support::count_rows(*store, "pending_mutations"), 0);
}

TEST_F(ActivitySinkTest, FirstBeforeImageOfARowWinsAndANewRowIsImagedAsAbsent) {
    store->transaction([&](Store& s) {
        save(s, "products", test_support::product("p-1", "Widget", 1));
        ASSERT_TRUE(s.activity().has_before_image("products", "p-1"));
        save(s, "products", test_support::product("p-1", "Gadget", 2));
        EXPECT_EQ(s.activity().before_image_count(), 1u);
        EXPECT_EQ(s.activity().observation_count(), 2u);
    });
    // The absent image survived the second write: the commit reads as a creation.
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, "catalog.product.created");
    EXPECT_EQ(metadata_of(rows[0])["label"], "Gadget");
}

TEST_F(ActivitySinkTest, InternalTablesAreNotObservedAndStockMovementsAreNotImaged) {
    store->transaction([&](Store& s) {
        save(s, "audit_logs",
             with(base("a-1"), {{"actor", "x"}, {"action", "y"}, {"entity", "z"}, {"entity_id", "1"}}));
        EXPECT_EQ(s.activity().observation_count(), 0u);
        EXPECT_EQ(s.activity().before_image_count(), 0u);
        save(s, "stock_movements", test_support::movement("m-1", "adjustment", 2));
        EXPECT_EQ(s.activity().observation_count(), 1u);
        EXPECT_EQ(s.activity().before_image_count(), 0u);
    });
}

TEST_F(ActivitySinkTest, AuthorIsTheSinksContextAndInnerRecordErrorsAreReturnedUnobserved) {
    activity::ActivityContext context{"u-1", "Ada", "dev-1", "Front", "Till 1"};
    activity::ActivitySink sink(nullptr, *store, context);
    EXPECT_EQ(sink.author({}), context);
    activity::ActivitySink anonymous(nullptr, *store, std::nullopt);
    EXPECT_EQ(anonymous.author({}), activity::ActivityContext{});

    auto log = std::make_shared<test_support::SinkLog>();
    auto failing = std::make_unique<test_support::RecordingSink>(log);
    failing->fail_record_at(1);
    EXPECT_THROW(store->transaction([&](Store& s) {
        s.entity("products")
            .with_mutations(std::make_unique<activity::ActivitySink>(std::move(failing), s, context))
            .save(test_support::product("p-1"));
    }),
                 store::StoreError);
    EXPECT_EQ(buffer().observation_count(), 0u);
}

TEST_F(ActivitySinkTest, ACommitThatObservedNothingRunsNoEntryWriter) {
    int calls = 0;
    buffer().set_entry_writer([&](Store&, activity::ActivityBuffer&, std::vector<activity::Observation>,
                                  activity::BeforeImages) { ++calls; });
    seed(*store, "products", test_support::product("p-1"));
    store->transaction([&](Store& s) { seed(s, "products", test_support::product("p-2")); });
    EXPECT_EQ(calls, 0);
    save(*store, "products", test_support::product("p-3"));
    EXPECT_EQ(calls, 1);
}

// Records, per statement, the audit log's generation at that moment.
struct GenerationTrace {
    Store* store;
    std::vector<std::pair<std::string, std::uint64_t>> statements;
    static int callback(unsigned, void* context, void*, void* text) {
        auto* self = static_cast<GenerationTrace*>(context);
        const std::string sql = static_cast<const char*>(text);
        if (sql.rfind("--", 0) != 0) self->statements.emplace_back(sql, self->store->generation("audit_logs"));
        return 0;
    }
};

TEST_F(ActivitySinkTest, AuditRowsAreWrittenBeforeTheReleaseAndAnnouncedWithTheCommit) {
    auto receiver = store->changes().subscribe();
    GenerationTrace trace{store.get(), {}};
    sqlite3_trace_v2(store->connection().handle(), SQLITE_TRACE_STMT, &GenerationTrace::callback, &trace);
    save(*store, "products", test_support::product("p-1"));
    sqlite3_trace_v2(store->connection().handle(), 0, nullptr, nullptr);

    std::ptrdiff_t audit_insert = -1;
    std::ptrdiff_t release = -1;
    for (std::size_t i = 0; i < trace.statements.size(); ++i) {
        const auto& sql = trace.statements[i].first;
        if (sql.find("INTO \"audit_logs\"") != std::string::npos) audit_insert = static_cast<std::ptrdiff_t>(i);
        if (sql == "RELEASE orvik_sp_0") release = static_cast<std::ptrdiff_t>(i);
    }
    ASSERT_GE(audit_insert, 0);
    ASSERT_GT(release, audit_insert);
    // Not yet announced when the outermost savepoint is released ...
    EXPECT_EQ(trace.statements[static_cast<std::size_t>(release)].second, 0u);
    // ... and announced right after, together with the business table.
    EXPECT_EQ(store->generation("audit_logs"), 1u);
    const auto received = receiver.try_receive();
    ASSERT_EQ(received.status, store::Receiver::Status::Message);
    EXPECT_EQ(received.tables.count("audit_logs"), 1u);
    EXPECT_EQ(received.tables.count("products"), 1u);
    EXPECT_EQ(receiver.try_receive().status, store::Receiver::Status::Timeout);
    // The audit row is queued for sync like any other row.
    const auto audit_id = audit_rows(*store).at(0).id;
    EXPECT_EQ(store->connection().query_int(
                  "SELECT count(*) FROM pending_mutations WHERE \"table\"='audit_logs' AND operation='insert' "
                  "AND record_id='" +
                  audit_id + "'"),
              1);
}

struct FailureCase {
    const char* name;
    bool use_trigger;  // else a sink that refuses the second audit row
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ActivityFlushFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ActivityFlushFailureTest, AFailedFlushKeepsTheBusinessWriteAndLogsOneLine) {
    auto store = Store::open_memory(kCompany);
    if (GetParam().use_trigger) {
        store->connection().exec(
            "CREATE TEMP TRIGGER refuse_second_audit BEFORE INSERT ON audit_logs "
            "WHEN (SELECT count(*) FROM audit_logs) >= 1 BEGIN SELECT RAISE(ABORT, 'audit refused'); END");
    } else {
        store->activity().set_entry_writer([](Store& s, activity::ActivityBuffer& b,
                                              std::vector<activity::Observation> o, activity::BeforeImages i) {
            activity::write_entries(s, b.entry_counter(), std::move(o), std::move(i), [](Store&) {
                auto sink = std::make_unique<test_support::RecordingSink>(std::make_shared<test_support::SinkLog>());
                sink->fail_record_at(2);
                return sink;
            });
        });
    }
    testing::internal::CaptureStderr();
    store->transaction([&](Store& s) {
        save(s, "products", test_support::product("p-1"));
        save(s, "products", test_support::product("p-2"));
    });
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.rfind("activity log: entries for this commit were not written: ", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
    EXPECT_EQ(test_support::count_rows(*store, "products"), 2);
    EXPECT_EQ(test_support::count_rows(*store, "audit_logs"), 0);
    // The business rows' outbox items stay; none of the audit rows' remain.
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM pending_mutations WHERE \"table\"='products'"), 2);
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM pending_mutations WHERE \"table\"='audit_logs'"), 0);
    EXPECT_EQ(store->depth(), 0u);
    EXPECT_EQ(store->activity().observation_count(), 0u);
    // The next commit logs normally.
    if (GetParam().use_trigger)
        store->connection().exec("DROP TRIGGER temp.refuse_second_audit");
    else
        store->activity().set_entry_writer(nullptr);
    save(*store, "products", test_support::product("p-3"));
    EXPECT_EQ(test_support::count_rows(*store, "audit_logs"), 1);
}

INSTANTIATE_TEST_SUITE_P(Failures, ActivityFlushFailureTest,
                         ::testing::Values(FailureCase{"trigger", true}, FailureCase{"sink", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ActivityStampTest, StampOfKeepsStoredTextAndFallsBackToNow) {
    EXPECT_EQ(activity::stamp_of(json{{"updated_at", " 2026-01-05T10:00:00.000Z"}}), " 2026-01-05T10:00:00.000Z");
    for (const json& row : {json{{"updated_at", "   "}}, json{{"updated_at", 5}}, json::object()}) {
        const auto stamp = activity::stamp_of(row);
        EXPECT_TRUE(orvik_common::time::parse_rfc3339(stamp).has_value()) << stamp;
        EXPECT_EQ(stamp.size(), 24u);
    }
}

TEST(ActivityReadTest, ReadsAnyCompanyAndDeletedRowsButNotUnknownTables) {
    auto store = Store::open_memory(kCompany);
    auto row = test_support::product("p-1");
    row["company_id"] = "other";
    row["deleted_at"] = "2026-01-06T00:00:00.000Z";
    seed(*store, "products", row);
    const auto found = activity::read(store->connection(), "products", "p-1");
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)["company_id"], "other");
    EXPECT_FALSE(activity::read(store->connection(), "products", "missing"));
    EXPECT_FALSE(activity::read(store->connection(), "no_such_table", "p-1"));
}

TEST(ActivityPruneTest, PrunesOnlyTheCompanysRowsCreatedBeforeTheCutOff) {
    auto store = Store::open_memory(kCompany);
    const auto now = *orvik_common::time::parse_rfc3339("2026-04-01T00:00:00.000Z");
    // 90 days before 2026-04-01T00:00:00Z.
    const std::string cutoff = "2026-01-01T00:00:00.000Z";
    struct Seeded {
        const char* id;
        const char* company;
        const char* created;
    };
    for (const auto& s :
         {Seeded{"old", kCompany, "2025-12-31T23:59:59.999Z"}, Seeded{"edge", kCompany, cutoff.c_str()},
          Seeded{"new", kCompany, "2026-03-01T00:00:00.000Z"}, Seeded{"other", "co-2", "2025-01-01T00:00:00.000Z"}}) {
        seed(*store, "audit_logs",
             with(base(s.id, s.created), {{"company_id", s.company},
                                          {"actor", "System"},
                                          {"action", "a"},
                                          {"entity", "e"},
                                          {"entity_id", "1"}}));
    }
    const auto before = store->generation("audit_logs");
    EXPECT_EQ(activity::prune_device_log(*store, now), 1u);
    EXPECT_EQ(store->generation("audit_logs"), before + 1);
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM audit_logs WHERE id IN ('edge','new','other')"), 3);
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM pending_mutations"), 0);
    EXPECT_EQ(activity::prune_device_log(*store, now), 0u);
    EXPECT_EQ(store->generation("audit_logs"), before + 1);
}

}  // namespace
}  // namespace orvik_store::test_support
