#pragma once
// The finished sales report as the exports read it: its summary and its
// period, customer, product and order rows, in the order the report built them.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace orvik_core::reports {

struct SalesReportSummary {
    double total_sales = 0;
    double average_order_value = 0;
    double total_paid = 0;
    double outstanding = 0;
    double gross_margin_estimate = 0;
    double gross_margin_percent = 0;
    double units_sold = 0;
    std::int64_t order_count = 0;
};

struct SalesReportPeriodRow {
    std::string label;
    std::int64_t order_count = 0;
    double sales = 0, paid = 0, outstanding = 0, units_sold = 0, gross_margin_estimate = 0;
};

struct SalesReportCustomerRow {
    std::string customer;
    std::int64_t order_count = 0;
    double sales = 0, paid = 0, outstanding = 0;
};

struct SalesReportProductRow {
    std::string sku, description, category;
    std::int64_t order_count = 0;
    double quantity = 0, sales = 0, total_cost_estimate = 0, gross_margin_estimate = 0, gross_margin_percent = 0;
};

struct SalesReportOrderRow {
    std::string date, time, number, customer, status, channel, sales_rep;
    double subtotal = 0, tax = 0, freight = 0, total = 0, paid = 0, outstanding = 0, invoiced = 0, units_sold = 0,
           gross_margin_estimate = 0;
};

struct ComprehensiveSalesReport {
    SalesReportSummary summary;
    std::vector<SalesReportPeriodRow> period_rows;
    std::vector<SalesReportCustomerRow> customer_rows;
    std::vector<SalesReportProductRow> product_rows;
    std::vector<SalesReportOrderRow> order_rows;

    // Reads the camelCase JSON form ("summary", "periodRows", ...); missing or
    // mistyped fields keep their defaults.
    static ComprehensiveSalesReport from_json(const nlohmann::json& value);
};

}  // namespace orvik_core::reports
