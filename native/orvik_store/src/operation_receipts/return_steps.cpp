#include "orvik_store/operation_receipts/return_steps.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "orvik_common/json/json_equality.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;
namespace sales = orvik_core::sales;

namespace {

std::optional<std::string> return_steps_optional_text(const json& row, const char* key) {
    const auto found = row.find(key);
    if (found == row.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

std::vector<sales::ReturnStockMovement> order_return_movement(std::span<const json> rows) {
    std::vector<sales::ReturnStockMovement> movements;
    for (const auto& row : rows) {
        if (!row.is_object() || !is_live(row)) continue;
        const auto qty = row.find("qty");
        movements.push_back({text_of(row, "note"), text_of(row, "product_id"), text_of(row, "type"),
                             return_steps_optional_text(row, "related_document_id"),
                             return_steps_optional_text(row, "related_document_line_id"),
                             qty == row.end() ? json(nullptr) : *qty});
    }
    return movements;
}

std::vector<sales::ReturnRequestLine> void_return_lines(const ReturnableByLine& by_line,
                                                        const sales::ReturnQuantities& by_product) {
    std::vector<sales::ReturnRequestLine> lines;
    for (const auto& [line_id, entry] : by_line)
        lines.push_back({"restock", entry.product_id, line_id, json(entry.quantity)});
    for (const auto& [product_id, quantity] : by_product)
        lines.push_back({"restock", product_id, std::nullopt, json(quantity)});
    return lines;
}

double refunded_amount(std::span<const json> payments, const json& payment) {
    const auto id = payment.find("id");
    const json payment_id = id == payment.end() ? json(nullptr) : *id;
    double refunded = 0;
    for (const auto& row : payments) {
        const auto original = row.find("original_payment_id");
        if (original == row.end() || !orvik_common::json::same_json_value(*original, payment_id)) continue;
        const auto amount = row.find("amount");
        // An unsigned integer is never below zero, whatever it holds.
        if (amount == row.end() || !amount->is_number() || amount->is_number_unsigned()) continue;
        const double value = amount->get<double>();
        if (value < 0) refunded -= value;
    }
    return refunded;
}

sales::ReturnRequestLine return_request_line(const json& line, const LineProducts& line_products) {
    static const json kNoLine = json::object();
    const json& fields = line.is_object() ? line : kNoLine;
    const auto disposition = fields.find("disposition");
    const auto quantity = fields.find("quantity");
    sales::ReturnRequestLine request{
        disposition != fields.end() && disposition->is_string() ? disposition->get<std::string>() : "restock",
        text_of(fields, "productId"), std::nullopt, quantity == fields.end() ? json(nullptr) : *quantity};
    if (const auto line_id = return_steps_optional_text(fields, "lineId")) {
        const std::string* recorded = line_products.find(*line_id);
        const auto named = return_steps_optional_text(fields, "productId");
        // An unknown line and a product that is not text are both nothing, and equal.
        const std::optional<std::string> order_product =
            recorded ? std::optional<std::string>(*recorded) : std::nullopt;
        if (order_product == named) request.line_id = line_id;
    }
    return request;
}

bool unknown_disposition(std::span<const sales::ReturnRequestLine> lines) {
    return std::any_of(lines.begin(), lines.end(), [](const sales::ReturnRequestLine& line) {
        return line.disposition != "restock" && line.disposition != "discard";
    });
}

}  // namespace orvik_store::operation_receipts
