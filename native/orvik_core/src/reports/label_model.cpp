#include "orvik_core/reports/label_model.hpp"

#include <algorithm>
#include <cmath>

#include "orvik_core/money/format_money.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::reports {

const std::vector<LabelTemplate>& label_templates() {
    static const std::vector<LabelTemplate> templates = {
        {"sheet-a4-24", "sheet", "A4 sheet \xC2\xB7 24 per page (63.5 \xC3\x97 33.9 mm)", 210, 297, 63.5, 33.9, 3, 8,
         7.25, 12.9, 2.5, 0},
        {"sheet-a4-14", "sheet", "A4 sheet \xC2\xB7 14 per page (99.1 \xC3\x97 38.1 mm)", 210, 297, 99.1, 38.1, 2, 7,
         4.65, 15.15, 2.5, 0},
        {"roll-50x25", "roll", "Roll \xC2\xB7 50 \xC3\x97 25 mm", 50, 25, 50, 25, 1, 1, 0, 0, 0, 0},
        {"roll-38x25", "roll", "Roll \xC2\xB7 38 \xC3\x97 25 mm", 38, 25, 38, 25, 1, 1, 0, 0, 0, 0},
    };
    return templates;
}

LabelTemplate label_template_by_id(std::string_view id) {
    for (const auto& t : label_templates())
        if (t.id == id) return t;
    return label_templates().front();
}

std::uint64_t slots_per_page(const LabelTemplate& t) {
    const std::uint64_t slots = static_cast<std::uint64_t>(t.columns) * t.rows;
    return slots == 0 ? 1 : slots;
}

std::string symbology_for_value(std::string_view value) {
    const std::string t = text::trim_ecma(value);
    if (t.size() != 13) return "code128";
    for (char c : t)
        if (c < '0' || c > '9') return "code128";
    return "ean13";
}

LabelDraft product_label_draft(std::string_view currency, const std::optional<std::string>& barcode,
                               std::string_view name, std::string_view sku, double price, bool show_price) {
    LabelDraft d;
    d.sku = text::trim_ecma(sku);
    d.barcode = barcode ? text::trim_ecma(*barcode) : "";
    if (d.barcode.empty()) d.barcode = d.sku;
    d.name = text::trim_ecma(name);
    if (d.name.empty()) d.name = d.sku;
    if (show_price) d.price = money::format_money(currency, price);
    d.symbology = symbology_for_value(d.barcode);
    return d;
}

std::vector<LabelDraft> expand_label_requests(const std::vector<LabelRequest>& requests) {
    std::vector<LabelDraft> out;
    for (const auto& r : requests) {
        if (std::isnan(r.copies)) continue;
        const double copies = std::clamp(std::floor(r.copies), 0.0, 500.0);
        for (int i = 0; i < static_cast<int>(copies); ++i) out.push_back(r.label);
    }
    return out;
}

std::vector<LabelPage> paginate_labels(const std::vector<LabelDraft>& labels, std::int64_t offset,
                                       const LabelTemplate& label_template) {
    const std::uint64_t slots = slots_per_page(label_template);
    const std::uint64_t skip = offset < 0 ? 0 : std::min<std::uint64_t>(static_cast<std::uint64_t>(offset), slots - 1);
    std::vector<std::optional<LabelDraft>> sequence(skip);
    for (const auto& l : labels) sequence.emplace_back(l);
    std::vector<LabelPage> pages;
    for (std::size_t i = 0; i < sequence.size(); i += slots) {
        LabelPage page(
            sequence.begin() + static_cast<std::ptrdiff_t>(i),
            sequence.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(i + slots, sequence.size())));
        page.resize(slots);
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace orvik_core::reports
