#include "reports/report_export.hpp"

#include "orvik_core/text/js_number.hpp"

namespace orvik_core::reports {

namespace {

std::string label_of(const ClockLabels& labels, std::string_view stamp) {
    auto it = labels.find(stamp);
    return it == labels.end() ? std::string() : it->second;
}

}  // namespace

std::string csv_cell_text(std::string_view text) {
    if (text.find_first_of(",\"\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

std::string number_text(double value) { return text::js_number_to_string(value); }

std::string build_employee_report_csv(const std::vector<EmployeeTimesheetDayRow>& days,
                                      const std::vector<EmployeeSalesRow>& sales, std::string_view missing_clock_out,
                                      const ClockLabels& labels) {
    std::vector<std::string> lines = {"day,employee,first in,last out,entries,hours"};
    for (const auto& d : days) {
        std::string last_out;
        if (d.open) {
            last_out = "on the clock";
        } else if (!d.last_clock_out) {
            last_out = missing_clock_out;
        } else {
            last_out = label_of(labels, *d.last_clock_out);
        }
        lines.push_back(d.day + "," + csv_cell_text(d.user_name) + "," + label_of(labels, d.first_clock_in) + "," +
                        last_out + "," + std::to_string(d.entry_count) + "," + text::js_to_fixed(2, d.hours));
    }
    lines.emplace_back();
    lines.emplace_back("employee,orders,sales,average order,hours,sales per hour");
    for (const auto& s : sales) {
        lines.push_back(csv_cell_text(s.employee) + "," + std::to_string(s.order_count) + "," +
                        number_text(s.sales_total) + "," + number_text(s.average_order) + "," +
                        (s.hours ? text::js_to_fixed(2, *s.hours) : "") + "," +
                        (s.sales_per_hour ? number_text(*s.sales_per_hour) : ""));
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back('\n');
        out += lines[i];
    }
    return out;
}

}  // namespace orvik_core::reports
