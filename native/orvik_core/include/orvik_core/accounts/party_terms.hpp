#pragma once
// Payment terms texts read as days, due dates, a customer's starting order
// discount and the tax ids a customer document prints.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::accounts {

struct PrintedTaxId {
    std::string label;
    std::string value;

    nlohmann::json to_json() const;
    static PrintedTaxId from_json(const nlohmann::json& value);
    bool operator==(const PrintedTaxId&) const = default;
};

struct StartingDiscount {
    std::string kind = "percent";
    double value = 0;  // percent, 2 decimals, at most 100

    nlohmann::json to_json() const;
    static StartingDiscount from_json(const nlohmann::json& value);
};

// "Net 30", "n30", "30 days", "45d", "cod", "30" ... as days; none when unreadable.
std::optional<std::int64_t> read_terms_days(std::string_view terms);
std::optional<std::int64_t> order_terms_days(std::string_view terms);
// read_terms_days kept only up to 365.
std::optional<std::int64_t> terms_days_from_text(std::string_view terms);
// "" for none, "Due on receipt" for 0, "Net N" otherwise.
std::string order_terms_text(std::optional<std::int64_t> days);

std::string invoice_due_date(std::string_view invoice_date, const std::optional<std::string>& terms,
                             std::optional<std::int64_t> customer_terms_days);
std::string sales_order_due_date(std::string_view order_date, std::string_view terms);
std::string purchase_order_due_date(std::string_view order_date, std::string_view expected_date,
                                    std::optional<std::int64_t> supplier_terms_days);

std::optional<StartingDiscount> starting_order_discount(double percent);

// Only "Sales order" and "Invoice" print tax ids; unknown countries use Tanzania's labels.
std::vector<PrintedTaxId> customer_tax_ids_on_document(std::string_view country, std::string_view document_kind,
                                                       const std::optional<std::string>& tax_id,
                                                       const std::optional<std::string>& vat_number);

}  // namespace orvik_core::accounts
