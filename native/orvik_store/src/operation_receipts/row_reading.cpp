#include "orvik_store/operation_receipts/row_reading.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_common/time/time_text.hpp"
#include "orvik_store/operation_receipts/sale_steps.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

std::string text_of(const json& row, std::string_view key) {
    if (!row.is_object()) return "";
    const auto found = row.find(key);
    return found != row.end() && found->is_string() ? found->get<std::string>() : "";
}

double number_of(const json& row, std::string_view key) {
    if (!row.is_object()) return 0;
    const auto found = row.find(key);
    return found != row.end() && found->is_number() ? found->get<double>() : 0.0;
}

bool is_live(const json& row) {
    const auto deleted = row.find("deleted_at");
    return deleted == row.end() || deleted->is_null();
}

const json* row_by_id(std::span<const json> rows, std::string_view id) {
    for (const auto& row : rows)
        if (text_of(row, "id") == id) return &row;
    return nullptr;
}

std::optional<json> live_row(const std::optional<json>& row) {
    if (!row || !is_live(*row)) return std::nullopt;
    return row;
}

std::optional<json> live_owned_row(const std::optional<json>& row, std::string_view company_id) {
    if (!row || !is_live(*row) || text_of(*row, "company_id") != company_id) return std::nullopt;
    return row;
}

double round2(double value) {
    const double scaled = value * 100;
    return std::trunc(scaled + std::copysign(0.49999999999999994, scaled)) / 100;
}

double round_money(double value) {
    if (!std::isfinite(value)) return value;
    double scaled = value * 100;
    if (scaled != 0) scaled += std::copysign(1e-6, scaled);
    return std::floor(scaled + 0.5) / 100 + 0.0;
}

std::int64_t next_version(const json& row) {
    const auto stored = integer_of(row, "version");
    return stored ? *stored + 1 : 1;
}

std::string local_document_date(const std::string& time) {
    const auto instant = orvik_common::time::parse_rfc3339(time);
    return instant ? orvik_common::time::local_date(*instant) : "";
}

}  // namespace orvik_store::operation_receipts
