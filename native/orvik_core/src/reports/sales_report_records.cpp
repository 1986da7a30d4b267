#include "orvik_common/json/json_fields.hpp"
#include "reports/sales_report_records.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace orvik_core::reports {

using orvik_common::json::Fields;

namespace {

std::int64_t count(const nlohmann::json& object, const char* key) {
    const double value = Fields(object).number(key);
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return 0;
    return static_cast<std::int64_t>(value);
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
        report.summary = {Fields(s).number("totalSales"),          Fields(s).number("averageOrderValue"),
                          Fields(s).number("totalPaid"),           Fields(s).number("outstanding"),
                          Fields(s).number("grossMarginEstimate"), Fields(s).number("grossMarginPercent"),
                          Fields(s).number("unitsSold"),           count(s, "orderCount")};
    }
    report.period_rows = rows<SalesReportPeriodRow>(value, "periodRows", [](const nlohmann::json& r) {
        return SalesReportPeriodRow{Fields(r).text("label"),
                                    count(r, "orderCount"),
                                    Fields(r).number("sales"),
                                    Fields(r).number("paid"),
                                    Fields(r).number("outstanding"),
                                    Fields(r).number("unitsSold"),
                                    Fields(r).number("grossMarginEstimate")};
    });
    report.customer_rows = rows<SalesReportCustomerRow>(value, "customerRows", [](const nlohmann::json& r) {
        return SalesReportCustomerRow{Fields(r).text("customer"), count(r, "orderCount"), Fields(r).number("sales"),
                                      Fields(r).number("paid"), Fields(r).number("outstanding")};
    });
    report.product_rows = rows<SalesReportProductRow>(value, "productRows", [](const nlohmann::json& r) {
        return SalesReportProductRow{Fields(r).text("sku"),
                                     Fields(r).text("description"),
                                     Fields(r).text("category"),
                                     count(r, "orderCount"),
                                     Fields(r).number("quantity"),
                                     Fields(r).number("sales"),
                                     Fields(r).number("totalCostEstimate"),
                                     Fields(r).number("grossMarginEstimate"),
                                     Fields(r).number("grossMarginPercent")};
    });
    report.order_rows = rows<SalesReportOrderRow>(value, "orderRows", [](const nlohmann::json& r) {
        return SalesReportOrderRow{Fields(r).text("date"),          Fields(r).text("time"),
                                   Fields(r).text("number"),        Fields(r).text("customer"),
                                   Fields(r).text("status"),        Fields(r).text("channel"),
                                   Fields(r).text("salesRep"),      Fields(r).number("subtotal"),
                                   Fields(r).number("tax"),         Fields(r).number("freight"),
                                   Fields(r).number("total"),       Fields(r).number("paid"),
                                   Fields(r).number("outstanding"), Fields(r).number("invoiced"),
                                   Fields(r).number("unitsSold"),   Fields(r).number("grossMarginEstimate")};
    });
    return report;
}

}  // namespace orvik_core::reports
