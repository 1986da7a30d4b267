#include "orvik_core/accounts/payment_allocation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/money/rounding.hpp"
#include "orvik_core/sales/sales_order_status.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_core::accounts {

namespace {

double number(const nlohmann::json& value) { return text::js_to_number(value, 0); }

}  // namespace

AllocationResult allocate_payment(std::span<const PayableDocument> documents, std::string_view party_id,
                                  const std::optional<std::string>& document_to_pay, const nlohmann::json& amount) {
    AllocationResult result;
    double remaining = number(amount);
    if (!(remaining > 0)) remaining = 0;
    for (const auto& document : documents) {
        if (!(remaining > 0)) break;
        const bool candidate = document_to_pay ? document.id == *document_to_pay : document.party_id == party_id;
        if (!candidate || sales::is_dead_sales_order_status(document.status)) continue;
        const double paid = number(document.paid);
        const double open = std::max(number(document.total) - paid, 0.0);
        if (!(open > 0)) continue;
        const double applied = std::min(open, remaining);
        result.allocations.push_back({document.id, applied, paid + applied});
        remaining -= applied;
    }
    result.remaining = remaining;
    return result;
}

double document_balance(const nlohmann::json& total, const nlohmann::json& paid) {
    const double open = number(total) - number(paid);
    if (std::isnan(open)) return 0;
    return std::max(open, 0.0);
}

nlohmann::json allocation_record(std::span<const PaymentAllocation> allocations) {
    nlohmann::json record = nlohmann::json::array();
    for (const auto& allocation : allocations) {
        nlohmann::json entry = nlohmann::json::object();
        entry["applied"] = allocation.applied;  // always a real: 250 is written 250.0
        entry["documentId"] = allocation.document_id;
        record.push_back(std::move(entry));
    }
    return record;
}

std::string allocation_record_text(std::span<const PaymentAllocation> allocations) {
    return orvik_common::json::write_json(allocation_record(allocations));
}

std::optional<std::vector<AllocationEntry>> parse_allocation_record(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
    if (record.is_discarded() || !record.is_array()) return std::nullopt;
    std::vector<AllocationEntry> entries;
    for (const auto& element : record) {
        if (!element.is_object()) return std::nullopt;
        auto id = element.find("documentId");
        auto applied = element.find("applied");
        if (id == element.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) return std::nullopt;
        if (applied == element.end() || !applied->is_number()) return std::nullopt;
        const double value = applied->get<double>();
        if (!std::isfinite(value) || value < 0) return std::nullopt;
        entries.emplace_back(id->get<std::string>(), value);
    }
    return entries;
}

std::vector<PaymentAllocation> plan_payment_reversal(std::span<const AllocationEntry> entries,
                                                     std::span<const PayableDocument> documents) {
    std::vector<PaymentAllocation> plan;
    for (const auto& [document_id, applied] : entries) {
        auto document = std::find_if(documents.begin(), documents.end(),
                                     [&id = document_id](const PayableDocument& d) { return d.id == id; });
        if (document == documents.end()) continue;
        const double paid = number(document->paid);
        const double taken_back = paid < applied ? paid : applied;
        const double left = std::max(paid - applied, 0.0);
        // 10.005 left over reads 10.01, not 10.00.
        plan.push_back({document_id, taken_back, money::round_half_away_after_nudge_saturating(left, 2)});
    }
    return plan;
}

}  // namespace orvik_core::accounts
