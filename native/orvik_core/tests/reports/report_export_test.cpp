#include "reports/report_export.hpp"

#include <gtest/gtest.h>

#include "orvik_core/text/js_number.hpp"

namespace reports = orvik_core::reports;

namespace {

TEST(ReportExport, CellsAndNumbers) {
    EXPECT_EQ(reports::csv_cell_text("plain"), "plain");
    EXPECT_EQ(reports::csv_cell_text("Doe, Jane"), "\"Doe, Jane\"");
    EXPECT_EQ(reports::csv_cell_text("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(reports::csv_cell_text("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(reports::number_text(1500), "1500");
    EXPECT_EQ(reports::number_text(1500.5), "1500.5");
    EXPECT_EQ(reports::number_text(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(reports::number_text(1e21), "1e+21");
    EXPECT_EQ(reports::number_text(-0.0), "0");
    EXPECT_EQ(orvik_core::text::js_to_fixed(2, 7.5), "7.50");
    EXPECT_EQ(orvik_core::text::js_to_fixed(2, 1.005), "1.00");
    EXPECT_EQ(orvik_core::text::js_to_fixed(0, -2.5), "-3");
}

TEST(ReportExport, EmployeeCsv) {
    EXPECT_EQ(
        reports::build_employee_report_csv({}, {}, "", {}),
        "day,employee,first in,last out,entries,hours\n\nemployee,orders,sales,average order,hours,sales per hour");
    const std::vector<reports::EmployeeTimesheetDayRow> days = {
        {"2024-05-01", "t1", "u1", "Doe, \"JJ\"", std::string("t2"), 2, 7.5, false},
        {"2024-05-01", "t3", "u2", "Amina", std::string("t2"), 1, 3, true},
        {"2024-05-02", "t9", "u2", "Amina", std::nullopt, 1, 0.25, false}};
    const std::vector<reports::EmployeeSalesRow> sales = {
        {7.5, 200, "Amina", "u2", 0.1 + 0.2, 3, 1500}, {std::nullopt, std::nullopt, "Juma", "u3", 750.25, 2, 1500.5}};
    EXPECT_EQ(reports::build_employee_report_csv(days, sales, "\xE2\x80\x94",
                                                 {{"t1", "08:00"}, {"t2", "17:00"}, {"t3", "09:15"}}),
              "day,employee,first in,last out,entries,hours\n"
              "2024-05-01,\"Doe, \"\"JJ\"\"\",08:00,17:00,2,7.50\n"
              "2024-05-01,Amina,09:15,on the clock,1,3.00\n"
              "2024-05-02,Amina,,\xE2\x80\x94,1,0.25\n"
              "\n"
              "employee,orders,sales,average order,hours,sales per hour\n"
              "Amina,3,1500,0.30000000000000004,7.50,200\n"
              "Juma,2,1500.5,750.25,,");
}

}  // namespace
