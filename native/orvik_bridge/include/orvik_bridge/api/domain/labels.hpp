#pragma once
// Barcode labels: the built-in label stocks, a label drawn from a product,
// copies, pages with free slots before the first label, and the wrapping of
// long item codes. Lengths are millimetres. None of these can fail.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik_bridge::api::domain {

struct DomainLabelTemplate {
    std::int64_t columns = 0;  // labels across a page
    double gap_x_mm = 0;       // between columns
    double gap_y_mm = 0;       // between rows
    double height_mm = 0;      // of one label
    std::string id;
    std::string kind;  // "sheet" or "roll"
    double margin_left_mm = 0;
    double margin_top_mm = 0;
    std::string name;  // as the picker shows it
    double page_height_mm = 0;
    double page_width_mm = 0;
    std::int64_t rows = 0;  // labels down a page
    double width_mm = 0;    // of one label

    bool operator==(const DomainLabelTemplate&) const = default;
};

// What one label shows.
struct DomainLabelDraft {
    std::string barcode;  // the value encoded
    std::string name;
    std::string price;  // formatted money, or empty
    std::string sku;
    std::string symbology;  // "code128", "code39" or "ean13"

    bool operator==(const DomainLabelDraft&) const = default;
};

struct DomainLabelRequest {
    double copies = 0;  // floored, at most 500; not a number gives none
    DomainLabelDraft draft;

    bool operator==(const DomainLabelRequest&) const = default;
};

// An absent entry is an empty slot.
using DomainLabelPage = std::vector<std::optional<DomainLabelDraft>>;

// The four stocks, the default first.
std::vector<DomainLabelTemplate> domain_label_templates();
// Exact id, else the default stock.
DomainLabelTemplate domain_label_template_by_id(const std::string& id);
// Columns times rows, 1 when that is 0; a count that is negative or does not
// fit 32 bits counts as 0.
std::int64_t domain_label_slots_per_page(const DomainLabelTemplate& label_template);
std::vector<std::string> domain_label_symbologies();
// "ean13" for exactly 13 digits (trimmed), else "code128".
std::string domain_label_symbology_for_value(const std::string& value);
DomainLabelDraft domain_product_label_draft(const std::string& currency, const std::optional<std::string>& barcode,
                                            const std::string& name, const std::string& sku, double unit_price,
                                            bool show_price);
std::vector<DomainLabelDraft> domain_expand_label_requests(const std::vector<DomainLabelRequest>& requests);
// skip: empty slots before the first label, at most a page less one.
std::vector<DomainLabelPage> domain_paginate_labels(const std::vector<DomainLabelDraft>& drafts, std::int64_t skip,
                                                    const DomainLabelTemplate& label_template);
// An item code in lines of at most width characters; a negative width is 0.
std::string domain_wrap_item_code(const std::string& code, std::int64_t width);
// Runs of more than length characters get break opportunities.
std::string domain_break_long_runs(const std::string& text, std::int64_t length);

}  // namespace orvik_bridge::api::domain
