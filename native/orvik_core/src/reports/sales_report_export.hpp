#pragma once
// The sales report as CSV and its summary lines.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reports/sales_report_records.hpp"

namespace orvik_core::reports {

using SummaryLines = std::vector<std::pair<std::string, std::string>>;

SummaryLines sales_report_summary_rows(const ComprehensiveSalesReport& report,
                                       std::optional<std::string_view> currency);
std::string build_sales_report_csv(const ComprehensiveSalesReport& report, std::optional<std::string_view> currency);

}  // namespace orvik_core::reports
