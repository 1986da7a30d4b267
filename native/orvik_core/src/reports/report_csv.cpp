#include "reports/report_csv.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"

namespace orvik_core::reports {

std::string quote(std::string_view text) { return csv_cell_text(text); }

std::string csv_cell_number(double value) { return quote(number_text(value)); }

std::string csv_cell(const nlohmann::json* value) {
    if (!value || value->is_null()) return "";
    if (value->is_boolean()) return value->get<bool>() ? "true" : "false";
    if (value->is_number()) return quote(number_text(value->get<double>()));
    if (value->is_string()) return quote(value->get_ref<const std::string&>());
    return quote(orvik_common::json::write_json(*value));
}

}  // namespace orvik_core::reports
