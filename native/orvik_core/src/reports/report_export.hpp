#pragma once
// Report texts for export: CSV cells, number texts and the employee report.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::reports {

std::string csv_cell_text(std::string_view text);
std::string number_text(double value);

struct EmployeeTimesheetDayRow {
    std::string day;
    std::string first_clock_in;
    std::string user_id;
    std::string user_name;
    std::optional<std::string> last_clock_out;
    std::int64_t entry_count = 0;
    double hours = 0;
    bool open = false;
};

struct EmployeeSalesRow {
    std::optional<double> hours;
    std::optional<double> sales_per_hour;
    std::string employee;
    std::string user_id;
    double average_order = 0;
    std::int64_t order_count = 0;
    double sales_total = 0;
};

using ClockLabels = std::map<std::string, std::string, std::less<>>;

std::string build_employee_report_csv(const std::vector<EmployeeTimesheetDayRow>& days,
                                      const std::vector<EmployeeSalesRow>& sales, std::string_view missing_clock_out,
                                      const ClockLabels& labels);

}  // namespace orvik_core::reports
