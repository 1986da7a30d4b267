#pragma once
// The CSV cell rules every report CSV uses, so the app's CSV exports and the
// core's agree byte for byte.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "reports/report_export.hpp"  // csv_cell_text, number_text

namespace orvik_core::reports {

// Wrapped in quotation marks, its own doubled, when it holds a comma, a
// quotation mark or a line feed; otherwise unchanged (csv_cell_text).
std::string quote(std::string_view text);
std::string csv_cell_number(double value);
// nullptr stands for an absent value.
std::string csv_cell(const nlohmann::json* value);

}  // namespace orvik_core::reports
