#pragma once
// Minimal valid rows and a recording sink for the store's own tests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_store/store/error.hpp"
#include "orvik_store/outbox/mutation_sink.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::test_support {

using nlohmann::json;

inline constexpr const char* kCompany = "co-1";
inline constexpr const char* kStamp = "2026-01-05T10:00:00.000Z";

inline json product(const std::string& id, const std::string& name = "Widget", int version = 1) {
    return {{"id", id},           {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp},
            {"version", version}, {"sku", "SKU-" + id},     {"name", name}};
}

inline json sales_order(const std::string& id, int version = 1) {
    return {{"id", id},           {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp},
            {"version", version}, {"number", "SO-" + id},   {"date", "2026-01-05"}, {"customer_id", "cust-1"},
            {"customer", "Ada"}};
}

inline json order_line(const std::string& id, const std::string& order_id, int line_number) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"sales_order_id", order_id},
            {"line_number", line_number},
            {"product_id", "p-1"},
            {"sku", "SKU-1"},
            {"description", "Line " + id},
            {"quantity", 2.0},
            {"unit_price", 3.5},
            {"line_total", 7.0}};
}

inline json movement(const std::string& id, const std::string& type, double qty, const std::string& product_id = "p-1",
                     const std::string& location_id = "loc-1") {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"number", "SM-" + id},
            {"date", "2026-01-05"},
            {"product_id", product_id},
            {"product", "Widget"},
            {"type", type},
            {"qty", qty},
            {"location_id", location_id},
            {"location", "Main"},
            {"unit_cost", 1.0},
            {"note", ""}};
}

// Expects the call to be refused with exactly this sentence.
inline void expect_refused(const std::function<void()>& call, const std::string& text) {
    try {
        call();
        ADD_FAILURE() << "expected the refusal: " << text;
    } catch (const store::StoreError& error) {
        EXPECT_EQ(error.kind(), store::StoreError::Kind::WriteRefused);
        EXPECT_EQ(std::string(error.what()), text);
    }
}

inline std::int64_t count_rows(store::Store& store, const std::string& table) {
    return store.connection().query_int("SELECT count(*) FROM \"" + table + "\"");
}

// What a sink saw, in call order; shared so the test keeps it after the
// repository took the sink.
struct SinkLog {
    std::vector<std::string> calls;  // "before_write", "before_upsert:<table>:<id>", "record:..."
    struct Recorded {
        std::string table, operation, record_id;
        std::optional<json> row;
    };
    std::vector<Recorded> records;
};

class RecordingSink : public outbox::MutationSink {
  public:
    explicit RecordingSink(std::shared_ptr<SinkLog> log) : log_(std::move(log)) {}

    // Refuse before_write from the n-th call on (1-based); 0 never refuses.
    RecordingSink& refuse_write_at(int n) {
        refuse_write_at_ = n;
        return *this;
    }
    RecordingSink& fail_record_at(int n) {
        fail_record_at_ = n;
        return *this;
    }
    RecordingSink& with_author(activity::ActivityContext context) {
        author_ = std::move(context);
        return *this;
    }
    // Also writes each record into the temporary table "sink_log", so a
    // rollback can be seen to take the sink's own writes with it.
    RecordingSink& writing_log() {
        writes_ = true;
        return *this;
    }

    void before_write(store::Store&) override {
        log_->calls.push_back("before_write");
        if (refuse_write_at_ > 0 && ++writes_seen_ >= refuse_write_at_)
            throw store::StoreError::write_refused("refused by sink");
    }
    void before_upsert(sqlite::Connection&, std::string_view table, std::string_view id) override {
        log_->calls.push_back("before_upsert:" + std::string(table) + ":" + std::string(id));
    }
    void record(sqlite::Connection& connection, const outbox::MutationRecord& record) override {
        if (fail_record_at_ > 0 && ++records_seen_ >= fail_record_at_)
            throw store::StoreError::write_refused("record failed");
        log_->calls.push_back("record:" + std::string(record.table) + ":" + std::string(record.record_id));
        log_->records.push_back({std::string(record.table), std::string(record.operation),
                                 std::string(record.record_id),
                                 record.row ? std::optional<json>(*record.row) : std::nullopt});
        if (writes_) {
            connection.exec("CREATE TEMP TABLE IF NOT EXISTS sink_log(record_id TEXT)");
            connection.prepare("INSERT INTO sink_log(record_id) VALUES (?1)").bind(1, record.record_id).execute();
        }
    }
    std::optional<activity::ActivityContext> author(const std::vector<json>&) override { return author_; }

  private:
    std::shared_ptr<SinkLog> log_;
    int refuse_write_at_ = 0;
    int writes_seen_ = 0;
    int fail_record_at_ = 0;
    int records_seen_ = 0;
    bool writes_ = false;
    std::optional<activity::ActivityContext> author_;
};

inline std::int64_t sink_log_rows(store::Store& store) {
    store.connection().exec("CREATE TEMP TABLE IF NOT EXISTS sink_log(record_id TEXT)");
    return store.connection().query_int("SELECT count(*) FROM sink_log");
}

}  // namespace orvik_store::test_support
