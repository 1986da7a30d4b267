#pragma once
// A row type for any store table (the six row fields, the rest kept as JSON),
// its codecs, a memory workspace per test and event-loop helpers.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/codec/entity_codec.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

namespace workspace_test {

inline constexpr const char* kCompany = "co-1";
inline constexpr const char* kStamp = "2026-01-01T00:00:00.000Z";

struct TestRow {
    std::string id;
    std::string companyId;
    std::string createdAt;
    std::string updatedAt;
    std::int64_t version = 1;
    std::optional<std::string> deletedAt;
    nlohmann::json columns = nlohmann::json::object();  // every other column

    static TestRow fromJson(const nlohmann::json& row);
    friend bool operator==(const TestRow&, const TestRow&) = default;
};
nlohmann::ordered_json testRowToJson(const TestRow& row);

// One process-wide codec per table.
const orvik_native::codec::EntityCodec<TestRow>& testCodec(const std::string& table);

TestRow row(const std::string& id, nlohmann::json columns);
TestRow customer(const std::string& id, const std::string& name);
TestRow taxCode(const std::string& id, const std::string& code);

// A fresh memory workspace of kCompany.
std::shared_ptr<orvik_native::workspace::NativeWorkspace> memoryWorkspace(bool lanClient = false);

// Turns the event loop until the condition holds or the time runs out.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(5));
// Turns the event loop for the given time.
void turnFor(std::chrono::milliseconds span);

// The core's LAN-seat flag of the handle, read and written behind the App's back.
bool coreLanSeat(std::int64_t handle);
void setCoreLanSeat(std::int64_t handle, bool lanSeat);

// The exception's text, or "" when the task succeeded.
template <class T>
std::string failureOf(QCoro::Task<T> task) {
    try {
        orvik_native::bridge::waitForTask(std::move(task));
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// The failure text of a task that must end within the limit ("" on success);
// a task still running at the limit fails the test instead of hanging it.
template <class T>
std::string failureWithin(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    bool done = false;
    std::string failure;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            co_await task;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        done = true;
    };
    auto running = run();
    if (!waitUntil([&] { return done; }, limit)) {
        ADD_FAILURE() << "the task did not end within " << limit.count() << " ms";
        std::abort();  // its frame still refers to this one
    }
    return failure;
}

}  // namespace workspace_test
