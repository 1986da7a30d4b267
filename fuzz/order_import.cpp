// Order import files are whatever another program exported: both order
// previews must take any bytes without crashing, keep their issues on rows
// of the file, and never hand over a line that nets to nothing.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "orvik_core/imports/import_parsing.hpp"
#include "orvik_core/imports/import_purchase_orders.hpp"
#include "orvik_core/imports/import_sales_orders.hpp"

namespace {

using namespace orvik_core::imports;

void order_import_check_issues(const std::vector<ImportIssue>& issues, std::size_t data_rows) {
    for (const auto& issue : issues) {
        if (issue.severity != "error" && issue.severity != "warning") std::abort();
        if (issue.row < 1 || issue.row > data_rows + 1) std::abort();
        if (issue.message.empty()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t data_rows = parse_import_table(text, true).rows.size();
    const std::vector<ImportProduct> products{{"p-1", "A-1", "Widget", {5.0, true}, {3.0, true}},
                                              {"p-2", "b-2", "Gadget", {2.5, false}, {1.5, false}}};
    const std::vector<ImportExistingOrder> existing{{"o-1", "SO-1"}, {"o-2", "PO-1"}};
    for (const bool negative : {false, true}) {
        const auto sales =
            preview_sales_order_import(text, products, {{"c-1", "Acme", "a@x.test"}}, existing, negative, "2026-01-01");
        order_import_check_issues(sales.issues, data_rows);
        if (sales.rows.size() > data_rows) std::abort();
        for (const auto& order : sales.rows) {
            if (order.auto_created_products.size() > 1) std::abort();
            for (const auto& line : order.lines)
                if (!(line.quantity > 0.0 || (negative && line.quantity < 0.0))) std::abort();
        }
        const auto purchases = preview_purchase_order_import(text, products, {{"s-1", "North", "n@x.test"}}, existing,
                                                             negative, "2026-01-01");
        order_import_check_issues(purchases.issues, data_rows);
        if (purchases.rows.size() > data_rows) std::abort();
        for (const auto& order : purchases.rows) {
            for (const auto& line : order.lines) {
                if (line.quantity > 0.0 && !(line.received >= 0.0 && line.received <= line.quantity)) std::abort();
                if (line.quantity < 0.0 && (!negative || line.received != line.quantity)) std::abort();
                if (!(line.quantity != 0.0)) std::abort();
            }
        }
    }
    return 0;
}
