#include "reports/report_pdf_draft.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_core/money/format_money.hpp"

namespace orvik_core::reports {

namespace {

std::string pdf_money(std::optional<std::string_view> currency, double amount) {
    return money::format_money(currency, amount);
}

}  // namespace

ReportPdfColumn ReportPdfColumn::make(std::string key, std::string label, double width) {
    return ReportPdfColumn{std::move(key), std::move(label), width, std::nullopt};
}

nlohmann::json ReportPdfColumn::to_json() const {
    nlohmann::json out = nlohmann::json::object();
    if (align) out["align"] = *align;
    out["key"] = key;
    out["label"] = label;
    out["width"] = std::isfinite(width) ? nlohmann::json(width) : nlohmann::json(nullptr);
    return out;
}

ReportPdfBranding ReportPdfBranding::make(std::string company_name) {
    ReportPdfBranding branding;
    branding.company_name = std::move(company_name);
    return branding;
}

nlohmann::json ReportPdfBranding::to_json() const {
    return {{"accentColor", accent_color},
            {"companyName", company_name},
            {"logoDataUrl", logo_data_url ? nlohmann::json(*logo_data_url) : nlohmann::json(nullptr)}};
}

nlohmann::json ReportPdfRow::to_json() const {
    nlohmann::json cell_map = nlohmann::json::object();
    for (const auto& [key, text] : cells) cell_map[key] = text;  // a repeated key keeps the later text
    return {{"cells", std::move(cell_map)}, {"id", id}};
}

nlohmann::json ReportPdfDraft::to_json() const {
    nlohmann::json column_list = nlohmann::json::array();
    for (const auto& column : columns) column_list.push_back(column.to_json());
    nlohmann::json row_list = nlohmann::json::array();
    for (const auto& row : rows) row_list.push_back(row.to_json());
    nlohmann::json summary_list = nlohmann::json::array();
    for (const auto& [label, value] : summary) summary_list.push_back({{"label", label}, {"value", value}});
    return {{"branding", branding.to_json()},
            {"columns", std::move(column_list)},
            {"dateRangeLabel", date_range_label},
            {"generatedAt", generated_at},
            {"partyLabel", party_label},
            {"partyName", party_name},
            {"reportTypeLabel", report_type_label},
            {"rows", std::move(row_list)},
            {"summary", std::move(summary_list)},
            {"title", title}};
}

std::vector<ReportPdfColumn> statement_report_pdf_columns(std::string_view party_label) {
    auto right = [](std::string key, std::string label) {
        ReportPdfColumn column = ReportPdfColumn::make(std::move(key), std::move(label), 10);
        column.align = "right";
        return column;
    };
    return {
        ReportPdfColumn::make("date", "Date", 10),
        ReportPdfColumn::make("document", "Document", 12),
        ReportPdfColumn::make("party", std::string(party_label), 18),
        ReportPdfColumn::make("type", "Type", 12),
        ReportPdfColumn::make("status", "Status", 10),
        right("total", "Total"),
        right("paid", "Paid"),
        right("balance", "Balance"),
        ReportPdfColumn::make("remarks", "Remarks", 8),
    };
}

ReportPdfDraft build_customer_report_pdf_draft(const CustomerReportPdfInput& input) {
    const std::optional<std::string_view> currency =
        input.currency ? std::optional<std::string_view>(*input.currency) : std::nullopt;
    ReportPdfDraft draft;
    draft.columns = statement_report_pdf_columns(input.party_label);
    draft.branding = input.branding;
    draft.title = input.title;
    draft.report_type_label = input.report_type_label;
    draft.party_label = input.party_label;
    draft.party_name = input.party_name;
    draft.date_range_label = input.date_range_label;
    draft.generated_at = input.generated_at;
    for (const auto& row : input.rows) {
        draft.rows.push_back(ReportPdfRow{row.id,
                                          {{"balance", pdf_money(currency, row.balance)},
                                           {"date", row.date},
                                           {"document", row.number},
                                           {"paid", pdf_money(currency, row.paid)},
                                           {"party", row.party},
                                           {"remarks", row.remarks},
                                           {"status", row.status},
                                           {"total", pdf_money(currency, row.total)},
                                           {"type", row.type}}});
    }
    draft.summary = accounts::customer_account_summary_rows(input.summary, currency);
    return draft;
}

}  // namespace orvik_core::reports
