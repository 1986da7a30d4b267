#pragma once
// Barcode label sheets: the built-in label stocks, one label draft per
// product, copies, and pages with free slots before the first label.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::reports {

struct LabelTemplate {
    std::string id;
    std::string kind;
    std::string name;
    double page_width_mm = 0, page_height_mm = 0;
    double width_mm = 0, height_mm = 0;
    std::uint32_t columns = 0, rows = 0;
    double margin_left_mm = 0, margin_top_mm = 0;
    double gap_x_mm = 0, gap_y_mm = 0;
};

struct LabelDraft {
    std::string barcode;
    std::string name;
    std::string price;
    std::string sku;
    std::string symbology;
    bool operator==(const LabelDraft&) const = default;
};

struct LabelRequest {
    LabelDraft label;
    double copies = 0;
};

using LabelPage = std::vector<std::optional<LabelDraft>>;

const std::vector<LabelTemplate>& label_templates();
LabelTemplate label_template_by_id(std::string_view id);
std::uint64_t slots_per_page(const LabelTemplate& label_template);
std::string symbology_for_value(std::string_view value);
LabelDraft product_label_draft(std::string_view currency, const std::optional<std::string>& barcode,
                               std::string_view name, std::string_view sku, double price, bool show_price);
std::vector<LabelDraft> expand_label_requests(const std::vector<LabelRequest>& requests);
std::vector<LabelPage> paginate_labels(const std::vector<LabelDraft>& labels, std::int64_t offset,
                                       const LabelTemplate& label_template);

}  // namespace orvik_core::reports
