#pragma once
// The kinds of header-plus-lines documents; the core picks the header and line
// tables from the kind.

#include <cstdint>

namespace orvik_native::workspace {

enum class DocumentKind { salesOrder, salesQuote, purchaseOrder };

// The core's value of the kind.
std::uint32_t coreDocumentKind(DocumentKind kind);

}  // namespace orvik_native::workspace
