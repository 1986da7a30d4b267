#pragma once
// Customer report PDF drafts: a JSON document the app lays out and renders.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvik_core/accounts/statements.hpp"

namespace orvik_core::reports {

struct ReportPdfColumn {
    std::string key;
    std::string label;
    double width = 0;
    std::optional<std::string> align;  // "right" for amounts

    static ReportPdfColumn make(std::string key, std::string label, double width);
    nlohmann::json to_json() const;
};

struct ReportPdfBranding {
    std::string company_name;
    std::string accent_color = "#0F766E";
    std::optional<std::string> logo_data_url;

    static ReportPdfBranding make(std::string company_name);
    nlohmann::json to_json() const;
};

struct ReportPdfRow {
    std::string id;
    std::vector<std::pair<std::string, std::string>> cells;  // (column key, display text)

    nlohmann::json to_json() const;
};

using SummaryLines = std::vector<std::pair<std::string, std::string>>;

struct ReportPdfDraft {
    std::string title;
    std::string report_type_label;
    std::string party_label;
    std::string party_name;
    std::string date_range_label;
    std::string generated_at;
    ReportPdfBranding branding;
    std::vector<ReportPdfColumn> columns;
    std::vector<ReportPdfRow> rows;
    SummaryLines summary;

    nlohmann::json to_json() const;
};

struct CustomerReportPdfInput {
    ReportPdfBranding branding;
    accounts::CustomerAccountSummary summary;
    std::optional<std::string> currency;
    std::string title;
    std::string report_type_label;
    std::string party_label;
    std::string party_name;
    std::string date_range_label;
    std::string generated_at;
    std::vector<accounts::StatementRow> rows;  // in display order
};

std::vector<ReportPdfColumn> statement_report_pdf_columns(std::string_view party_label);
ReportPdfDraft build_customer_report_pdf_draft(const CustomerReportPdfInput& input);

}  // namespace orvik_core::reports
