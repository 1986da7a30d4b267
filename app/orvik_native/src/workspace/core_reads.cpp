#include "orvik_native/workspace/core_reads.hpp"

#include "orvik_bridge/api/documents/documents.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"

namespace orvik_native::workspace::core_reads {

namespace core = orvik_bridge::api::workspace;

std::string readAll(Handle handle, const std::string& table) { return core::read_all(handle, table); }

std::optional<std::string> readById(Handle handle, const std::string& table, const std::string& id) {
    return core::read_by_id(handle, table, id);
}

std::string sellableProducts(Handle handle) { return core::sellable_products(handle); }

std::string documentLines(Handle handle, DocumentKind kind, const std::string& documentId) {
    return orvik_bridge::api::documents::document_lines(
        handle, static_cast<orvik_bridge::api::documents::DocumentKind>(coreDocumentKind(kind)), documentId);
}

}  // namespace orvik_native::workspace::core_reads
