#pragma once
// The two call classes of the rule operations. Every operation body runs
// inside one of them, so a fault in one call never escapes as anything but
// DomainError (fallible, business) or DomainFault.

#include <exception>
#include <string>
#include <utility>

#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_common/json/json_parse.hpp"

namespace orvik_bridge::api::domain {

[[noreturn]] void throw_fault(const std::exception* cause);

// A fallible body: its DomainError passes, a JSON reader failure becomes the
// reader's message, anything else is a fault.
template <class F>
decltype(auto) fallible(F&& body) {
    try {
        return std::forward<F>(body)();
    } catch (const DomainError&) {
        throw;
    } catch (const orvik_common::json::ParseError& e) {
        throw DomainError(e.what());
    } catch (const std::exception& e) {
        throw_fault(&e);
    } catch (...) {
        throw_fault(nullptr);
    }
}

// An infallible body: whatever escapes it is a fault.
template <class F>
decltype(auto) infallible(F&& body) {
    try {
        return std::forward<F>(body)();
    } catch (const std::exception& e) {
        throw_fault(&e);
    } catch (...) {
        throw_fault(nullptr);
    }
}

}  // namespace orvik_bridge::api::domain
