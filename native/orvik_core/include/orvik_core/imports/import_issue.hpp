#pragma once
// The two shapes every spreadsheet preview answers with: the problems found
// in the file, and the rows as they would be imported.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace orvik_core::imports {

struct ImportIssue {
    // The header line is row 1, the first data row row 2; remarks on the
    // whole file or an option carry row 1.
    std::uint64_t row = 0;
    std::string field;     // the target key the issue is about
    std::string severity;  // "error" or "warning"
    std::string message;

    // {"row", "field", "severity", "message"}
    nlohmann::json to_json() const;
};

template <typename Row>
struct ImportPreview {
    std::string entity;  // the import kind, e.g. "sales_orders"
    std::vector<Row> rows;
    std::vector<ImportIssue> issues;  // in the order they were found
};

}  // namespace orvik_core::imports
