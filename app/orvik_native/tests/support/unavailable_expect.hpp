#pragma once
// Runs a wrapper call to its end and tells how it ended: the sentence of an
// OperationUnavailable, "(answered)", or "(other) <message>" for any other
// failure, so a table of calls can be checked in one loop.

#include <QCoroTask>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "orvik_native/bridge/unavailable.hpp"
#include "orvik_native/bridge/wait_for.hpp"

namespace operations_test {

template <class T>
std::string endingOf(QCoro::Task<T> task) {
    try {
        orvik_native::bridge::waitForTask(std::move(task));
    } catch (const orvik_native::bridge::OperationUnavailable& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("(other) ") + error.what();
    }
    return "(answered)";
}

// A named call and how it ended.
struct NamedCall {
    const char* name;
    std::function<std::string()> ending;
};

}  // namespace operations_test
