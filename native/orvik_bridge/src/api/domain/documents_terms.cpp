// Payment terms, due dates, the customer tax ids a document prints, the
// customer an order needs, logos safe for a PDF and the discount percent.

#include <cmath>
#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "orvik_bridge/api/domain/documents.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/accounts/party_terms.hpp"
#include "orvik_core/reports/pdf_safe_logo.hpp"
#include "orvik_core/sales/sales_order_views.hpp"

namespace orvik_bridge::api::domain {

namespace terms_accounts = orvik_core::accounts;

std::optional<std::int64_t> domain_order_terms_days(const std::string& terms) {
    return infallible([&] { return terms_accounts::order_terms_days(terms); });
}

std::optional<std::int64_t> domain_terms_days_from_text(const std::string& text) {
    return infallible([&] { return terms_accounts::terms_days_from_text(text); });
}

std::string domain_order_terms_text(std::optional<std::int64_t> days) {
    return infallible([&] { return terms_accounts::order_terms_text(days); });
}

std::optional<std::int64_t> domain_normalize_terms_days(std::optional<double> value) {
    return infallible([&]() -> std::optional<std::int64_t> {
        // The comparisons are false for NaN, so it falls out with the rest.
        if (!value || !(*value >= 0 && *value <= 365) || std::trunc(*value) != *value) return std::nullopt;
        return static_cast<std::int64_t>(*value);
    });
}

std::string domain_invoice_due_date(const std::string& invoice_date, const std::optional<std::string>& terms,
                                    std::optional<std::int64_t> terms_days) {
    return infallible([&] { return terms_accounts::invoice_due_date(invoice_date, terms, terms_days); });
}

std::string domain_sales_order_due_date(const std::string& order_date, const std::string& terms) {
    return infallible([&] { return terms_accounts::sales_order_due_date(order_date, terms); });
}

std::string domain_purchase_order_due_date(const std::string& order_date, const std::string& expected_date,
                                           std::optional<std::int64_t> terms_days) {
    return infallible([&] { return terms_accounts::purchase_order_due_date(order_date, expected_date, terms_days); });
}

std::string domain_customer_tax_ids_on_document(const std::string& country, const std::string& document_kind,
                                                const std::optional<std::string>& tax_id,
                                                const std::optional<std::string>& vat_number) {
    return infallible([&] {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& id : terms_accounts::customer_tax_ids_on_document(country, document_kind, tax_id, vat_number))
            list.push_back(id.to_json());
        return orvik_common::json::write_json(list);
    });
}

std::optional<std::string> domain_customer_choice_error(const std::string& customer_id, bool till_sale, bool walk_in) {
    return infallible([&] { return orvik_core::sales::customer_choice_error(customer_id, till_sale, walk_in); });
}

std::optional<std::string> domain_pdf_safe_logo(const std::optional<std::string>& data_url) {
    return infallible([&] { return orvik_core::reports::pdf_safe_logo(data_url); });
}

std::optional<std::vector<std::uint8_t>> domain_pdf_safe_logo_bytes(const std::optional<std::string>& data_url) {
    return infallible([&] { return orvik_core::reports::pdf_safe_logo_bytes(data_url); });
}

double domain_normalize_discount_percent(double percent) {
    // The same clamp and rounding as a new order's starting discount; what
    // that refuses is no discount.
    return infallible([&] {
        const auto discount = terms_accounts::starting_order_discount(percent);
        return discount ? discount->value : 0.0;
    });
}

}  // namespace orvik_bridge::api::domain
