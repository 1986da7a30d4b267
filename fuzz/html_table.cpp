// Copied HTML tables come from any web page or spreadsheet program: the
// reader must take any markup without crashing or looping, and never return
// a row without cells.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "orvik_core/imports/import_parsing.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvik_core::imports;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)looks_like_html_table(text);
    for (const auto& row : parse_html_table_rows(text)) {
        if (row.empty()) std::abort();
        for (const std::string& cell : row) {
            if (cell != import_trim(cell)) std::abort();
        }
    }
    (void)decode_html_value(text);
    return 0;
}
