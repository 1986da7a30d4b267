#pragma once
// Test support: a memory workspace holding a given number of sales orders, written in one store
// transaction of raw inserts, and the same orders as plain values to count against.

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace orvik_native::workspace {
class NativeWorkspace;
}

namespace shared_test {

inline constexpr const char* kListCompany = "co-list";
inline constexpr int kFixtureCustomers = 500;
inline constexpr int kFixtureReps = 7;

// The values order n is written with.
struct FixtureOrder {
    std::string id;        // "so-000042"
    std::string number;    // "SO-000042"
    std::string date;      // "2025-03-07"
    std::string created;   // "2025-03-07T09:41:00.000Z"
    std::string customer;  // "Customer 42"
    std::string status;    // open, complete, fulfilled, draft, cancelled
    std::string rep;       // "Rep 3"
    double total = 0;
    double paid = 0;
};
FixtureOrder fixtureOrder(int n);

// A fresh memory workspace with orders 0 .. count-1 (one transaction).
std::shared_ptr<orvik_native::workspace::NativeWorkspace> salesOrderWorkspace(int count);

// Turns the event loop until the condition holds or the time runs out.
bool turnUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10));
void turnFor(std::chrono::milliseconds span);

}  // namespace shared_test
