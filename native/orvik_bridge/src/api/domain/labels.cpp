// Barcode label operations over the core's label model.

#include "orvik_bridge/api/domain/labels.hpp"

#include <limits>

#include "api/domain/frame_guard.hpp"
#include "orvik_core/reports/label_model.hpp"
#include "orvik_core/sales/document_model.hpp"

namespace orvik_bridge::api::domain {

namespace reports = orvik_core::reports;

namespace {

// The core counts labels in 32 bits; what does not fit is no count at all.
std::uint32_t labels_count(std::int64_t value) {
    return value < 0 || value > std::numeric_limits<std::uint32_t>::max() ? 0 : static_cast<std::uint32_t>(value);
}

std::size_t labels_length(std::int64_t value) { return value < 0 ? 0 : static_cast<std::size_t>(value); }

DomainLabelTemplate domain_label_template(const reports::LabelTemplate& t) {
    return {t.columns,       t.gap_x_mm, t.gap_y_mm,       t.height_mm,     t.id,   t.kind,    t.margin_left_mm,
            t.margin_top_mm, t.name,     t.page_height_mm, t.page_width_mm, t.rows, t.width_mm};
}

reports::LabelTemplate labels_core_template(const DomainLabelTemplate& t) {
    reports::LabelTemplate out;
    out.id = t.id;
    out.kind = t.kind;
    out.name = t.name;
    out.page_width_mm = t.page_width_mm;
    out.page_height_mm = t.page_height_mm;
    out.width_mm = t.width_mm;
    out.height_mm = t.height_mm;
    out.columns = labels_count(t.columns);
    out.rows = labels_count(t.rows);
    out.margin_left_mm = t.margin_left_mm;
    out.margin_top_mm = t.margin_top_mm;
    out.gap_x_mm = t.gap_x_mm;
    out.gap_y_mm = t.gap_y_mm;
    return out;
}

DomainLabelDraft labels_domain_draft(const reports::LabelDraft& d) {
    return {d.barcode, d.name, d.price, d.sku, d.symbology};
}

reports::LabelDraft labels_core_draft(const DomainLabelDraft& d) {
    return {d.barcode, d.name, d.price, d.sku, d.symbology};
}

}  // namespace

std::vector<DomainLabelTemplate> domain_label_templates() {
    return infallible([] {
        std::vector<DomainLabelTemplate> out;
        for (const auto& t : reports::label_templates()) out.push_back(domain_label_template(t));
        return out;
    });
}

DomainLabelTemplate domain_label_template_by_id(const std::string& id) {
    return infallible([&] { return domain_label_template(reports::label_template_by_id(id)); });
}

std::int64_t domain_label_slots_per_page(const DomainLabelTemplate& label_template) {
    return infallible([&] {
        // Two 32-bit counts multiply past the signed range only in theory.
        const std::uint64_t slots = reports::slots_per_page(labels_core_template(label_template));
        return slots > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(slots);
    });
}

std::vector<std::string> domain_label_symbologies() {
    return infallible([] { return std::vector<std::string>{"code128", "code39", "ean13"}; });
}

std::string domain_label_symbology_for_value(const std::string& value) {
    return infallible([&] { return reports::symbology_for_value(value); });
}

DomainLabelDraft domain_product_label_draft(const std::string& currency, const std::optional<std::string>& barcode,
                                            const std::string& name, const std::string& sku, double unit_price,
                                            bool show_price) {
    return infallible([&] {
        return labels_domain_draft(reports::product_label_draft(currency, barcode, name, sku, unit_price, show_price));
    });
}

std::vector<DomainLabelDraft> domain_expand_label_requests(const std::vector<DomainLabelRequest>& requests) {
    return infallible([&] {
        std::vector<reports::LabelRequest> core;
        core.reserve(requests.size());
        for (const auto& r : requests) core.push_back({labels_core_draft(r.draft), r.copies});
        std::vector<DomainLabelDraft> out;
        for (const auto& d : reports::expand_label_requests(core)) out.push_back(labels_domain_draft(d));
        return out;
    });
}

std::vector<DomainLabelPage> domain_paginate_labels(const std::vector<DomainLabelDraft>& drafts, std::int64_t skip,
                                                    const DomainLabelTemplate& label_template) {
    return infallible([&] {
        std::vector<reports::LabelDraft> core;
        core.reserve(drafts.size());
        for (const auto& d : drafts) core.push_back(labels_core_draft(d));
        std::vector<DomainLabelPage> pages;
        for (const auto& page : reports::paginate_labels(core, skip, labels_core_template(label_template))) {
            DomainLabelPage out;
            out.reserve(page.size());
            for (const auto& slot : page)
                out.push_back(slot ? std::optional<DomainLabelDraft>(labels_domain_draft(*slot)) : std::nullopt);
            pages.push_back(std::move(out));
        }
        return pages;
    });
}

std::string domain_wrap_item_code(const std::string& code, std::int64_t width) {
    return infallible([&] { return orvik_core::sales::wrap_item_code(code, labels_length(width)); });
}

std::string domain_break_long_runs(const std::string& text, std::int64_t length) {
    return infallible([&] { return orvik_core::sales::break_long_runs(text, labels_length(length)); });
}

}  // namespace orvik_bridge::api::domain
