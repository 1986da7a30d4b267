// Pasted and opened spreadsheet text is whatever the user had: the table
// reader must take any bytes without crashing, and its rows must always fit
// its columns.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "orvik_core/imports/import_parsing.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvik_core::imports;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool header : {true, false}) {
        const ParsedImportTable table = parse_import_table(text, header);
        for (const ImportRow& row : table.rows) {
            if (row.size() > table.columns.size()) std::abort();
        }
        if (!header && !table.rows.empty() && table.columns.empty()) std::abort();
        // The counting pass that sizes previews reads the same rows.
        if (count_import_rows(text, header) != table.rows.size()) std::abort();
    }
    const char delimiter = detect_delimiter(text);
    if (delimiter != ',' && delimiter != ';' && delimiter != '\t') std::abort();
    for (const auto& row : parse_delimited_rows(text, U';')) {
        if (row.empty()) std::abort();
    }
    return 0;
}
