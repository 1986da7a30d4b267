#include "reports/sales_report_records.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace orvik_core::reports {

namespace {

double number(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

std::int64_t count(const nlohmann::json& object, const char* key) {
    const double value = number(object, key);
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return 0;
    return static_cast<std::int64_t>(value);
}

std::string text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <typename Row, typename Read>
std::vector<Row> rows(const nlohmann::json& object, const char* key, Read read) {
    std::vector<Row> out;
    auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return out;
    for (const auto& element : *it)
        if (element.is_object()) out.push_back(read(element));
    return out;
}

}  // namespace

ComprehensiveSalesReport ComprehensiveSalesReport::from_json(const nlohmann::json& value) {
    ComprehensiveSalesReport report;
    if (!value.is_object()) return report;
    if (auto it = value.find("summary"); it != value.end() && it->is_object()) {
        const auto& s = *it;
        report.summary = {number(s, "totalSales"),          number(s, "averageOrderValue"),
                          number(s, "totalPaid"),           number(s, "outstanding"),
                          number(s, "grossMarginEstimate"), number(s, "grossMarginPercent"),
                          number(s, "unitsSold"),           count(s, "orderCount")};
    }
    report.period_rows = rows<SalesReportPeriodRow>(value, "periodRows", [](const nlohmann::json& r) {
        return SalesReportPeriodRow{text(r, "label"),     count(r, "orderCount"),  number(r, "sales"),
                                    number(r, "paid"),    number(r, "outstanding"), number(r, "unitsSold"),
                                    number(r, "grossMarginEstimate")};
    });
    report.customer_rows = rows<SalesReportCustomerRow>(value, "customerRows", [](const nlohmann::json& r) {
        return SalesReportCustomerRow{text(r, "customer"), count(r, "orderCount"), number(r, "sales"),
                                      number(r, "paid"), number(r, "outstanding")};
    });
    report.product_rows = rows<SalesReportProductRow>(value, "productRows", [](const nlohmann::json& r) {
        return SalesReportProductRow{text(r, "sku"),
                                     text(r, "description"),
                                     text(r, "category"),
                                     count(r, "orderCount"),
                                     number(r, "quantity"),
                                     number(r, "sales"),
                                     number(r, "totalCostEstimate"),
                                     number(r, "grossMarginEstimate"),
                                     number(r, "grossMarginPercent")};
    });
    report.order_rows = rows<SalesReportOrderRow>(value, "orderRows", [](const nlohmann::json& r) {
        return SalesReportOrderRow{text(r, "date"),         text(r, "time"),        text(r, "number"),
                                   text(r, "customer"),     text(r, "status"),      text(r, "channel"),
                                   text(r, "salesRep"),     number(r, "subtotal"),  number(r, "tax"),
                                   number(r, "freight"),    number(r, "total"),     number(r, "paid"),
                                   number(r, "outstanding"), number(r, "invoiced"), number(r, "unitsSold"),
                                   number(r, "grossMarginEstimate")};
    });
    return report;
}

}  // namespace orvik_core::reports
