#pragma once
// The operation manifest: for every operation that leaves a receipt, its
// family and the tables it may write, each by insert (a new identity) or
// update (a field merge over before and after images). The document is kept
// whole because the cloud server reads the same text.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_store::operation_receipts {

enum class Write { Insert, Update };

struct Operation {
    std::vector<std::pair<std::string, Write>> writes;  // in the document's order
    std::optional<std::string> family;                  // "stock", "settlement"; none for cloud-only operations
};

// The manifest document as compiled in.
std::string_view contract_text();

// Parsed once per process; exact, case-sensitive names.
const Operation* operation(std::string_view command);
std::optional<std::string> family(std::string_view command);
std::optional<std::vector<std::pair<std::string, Write>>> writes(std::string_view command);
// The table's mode for the command, none when the command may not write it.
std::optional<Write> write_mode(std::string_view command, std::string_view table);

}  // namespace orvik_store::operation_receipts
