// Master-data and opening stock import files come from anywhere: every
// preview must take any bytes without crashing, give one row per data row
// (master data) or at most that many (opening stock), and keep its issues on
// rows of the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "orvik_core/imports/import_opening_stock.hpp"
#include "orvik_core/imports/import_parsing.hpp"
#include "orvik_core/imports/import_preview.hpp"

namespace {

using namespace orvik_core::imports;

void entity_import_check_issues(const std::vector<ImportIssue>& issues, std::size_t data_rows) {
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

    const auto products = preview_product_import(text);
    if (products.rows.size() != data_rows) std::abort();
    entity_import_check_issues(products.issues, data_rows);
    const auto customers = preview_customer_import(text);
    if (customers.rows.size() != data_rows) std::abort();
    for (const auto& row : customers.rows) {
        if (!(row.defaultDiscountPercent >= 0 && row.defaultDiscountPercent <= 100)) std::abort();
        if (row.paymentTermsDays && (*row.paymentTermsDays < 0 || *row.paymentTermsDays > 365)) std::abort();
    }
    entity_import_check_issues(customers.issues, data_rows);
    const auto suppliers = preview_supplier_import(text);
    if (suppliers.rows.size() != data_rows) std::abort();
    entity_import_check_issues(suppliers.issues, data_rows);

    const std::vector<OpeningStockProduct> stock_products{{"p-1", "A-1", "Widget", 2.5}, {"p-2", "b-2", "Gadget", 1}};
    const std::vector<OpeningStockLocation> locations{{"l-0", "OLD", "Old", false}, {"l-1", "MAIN", "Main", true}};
    for (const bool negative : {false, true}) {
        const auto stock = preview_opening_stock_import(text, stock_products, locations, negative, "2026-01-01", {});
        if (stock.rows.size() > data_rows) std::abort();
        entity_import_check_issues(stock.issues, data_rows);
        for (const auto& row : stock.rows) {
            if (row.locationId != "l-1" || row.date.size() != 10) std::abort();
            if (!negative && row.qty < 0) std::abort();
        }
    }
    return 0;
}
