#pragma once
// The core's row reads as blocking calls, for work already running on a
// bridge worker: the typed reads decode there too, so that a large table
// never costs the App's event loop its decoding time.

#include <QCoroTask>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_native/workspace/document_kind.hpp"

namespace orvik_native::workspace::core_reads {

using Handle = std::int64_t;

std::string readAll(Handle handle, const std::string& table);
std::optional<std::string> readById(Handle handle, const std::string& table, const std::string& id);
std::string sellableProducts(Handle handle);
std::string documentLines(Handle handle, DocumentKind kind, const std::string& documentId);

// Runs work (a read and its decoding) on a bridge worker; resumes on the event loop.
template <class R, class F>
QCoro::Task<R> onWorker(F work) {
    co_return co_await bridge::onBridge(std::move(work));
}

}  // namespace orvik_native::workspace::core_reads
