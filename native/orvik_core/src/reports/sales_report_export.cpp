#include "reports/sales_report_export.hpp"

#include "orvik_core/money/format_money.hpp"
#include "orvik_core/text/js_number.hpp"
#include "reports/report_csv.hpp"

namespace orvik_core::reports {

namespace {

using Cells = std::vector<std::string>;

// Lines of a CSV text, each section opened by its title and headings.
class CsvLines {
  public:
    void section(std::string_view title, const Cells& headings) {
        if (!lines_.empty()) lines_.emplace_back();
        lines_.push_back(quote(title));
        row(headings);
    }
    void row(const Cells& cells) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) line += ',';
            line += quote(cells[i]);
        }
        lines_.push_back(std::move(line));
    }
    std::string text() const {
        std::string out;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (i) out += '\n';
            out += lines_[i];
        }
        return out;
    }

  private:
    std::vector<std::string> lines_;
};

std::string money_text(std::optional<std::string_view> currency, double amount) {
    return money::format_money(currency, amount);
}

std::string count_text(std::int64_t value) { return number_text(static_cast<double>(value)); }

}  // namespace

SummaryLines sales_report_summary_rows(const ComprehensiveSalesReport& report,
                                       std::optional<std::string_view> currency) {
    const auto& s = report.summary;
    return {
        {"Sales", money_text(currency, s.total_sales)},
        {"Orders", money::group_thousands(static_cast<double>(s.order_count))},
        {"Average", money_text(currency, s.average_order_value)},
        {"Paid", money_text(currency, s.total_paid)},
        {"Balance", money_text(currency, s.outstanding)},
        {"Margin", money_text(currency, s.gross_margin_estimate)},
        {"Margin %", text::js_to_fixed(1, s.gross_margin_percent) + "%"},
        {"Units", number_text(s.units_sold)},
    };
}

std::string build_sales_report_csv(const ComprehensiveSalesReport& report, std::optional<std::string_view> currency) {
    CsvLines csv;
    csv.section("Summary", {"Metric", "Value"});
    for (const auto& [label, value] : sales_report_summary_rows(report, currency)) csv.row({label, value});

    csv.section("Monthly trend", {"Period", "Orders", "Sales", "Paid", "Balance", "Units", "Margin"});
    for (const auto& r : report.period_rows)
        csv.row({r.label, count_text(r.order_count), number_text(r.sales), number_text(r.paid),
                 number_text(r.outstanding), number_text(r.units_sold), number_text(r.gross_margin_estimate)});

    csv.section("Top customers", {"Customer", "Orders", "Sales", "Paid", "Balance"});
    for (const auto& r : report.customer_rows)
        csv.row({r.customer, count_text(r.order_count), number_text(r.sales), number_text(r.paid),
                 number_text(r.outstanding)});

    csv.section("Top products",
                {"SKU", "Product", "Category", "Orders", "Quantity", "Sales", "Cost", "Margin", "Margin %"});
    for (const auto& r : report.product_rows)
        csv.row({r.sku, r.description, r.category, count_text(r.order_count), number_text(r.quantity),
                 number_text(r.sales), number_text(r.total_cost_estimate), number_text(r.gross_margin_estimate),
                 number_text(r.gross_margin_percent)});

    csv.section("Order detail", {"Date", "Time", "Order", "Customer", "Status", "Channel", "Rep", "Subtotal", "Tax",
                                 "Freight", "Total", "Paid", "Balance", "Invoiced", "Units", "Margin"});
    for (const auto& r : report.order_rows)
        csv.row({r.date, r.time, r.number, r.customer, r.status, r.channel, r.sales_rep, number_text(r.subtotal),
                 number_text(r.tax), number_text(r.freight), number_text(r.total), number_text(r.paid),
                 number_text(r.outstanding), number_text(r.invoiced), number_text(r.units_sold),
                 number_text(r.gross_margin_estimate)});
    return csv.text();
}

}  // namespace orvik_core::reports
