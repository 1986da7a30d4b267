#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orvik_core/reports/label_model.hpp"

namespace reports = orvik_core::reports;

namespace {

TEST(LabelModel, TemplatesAndSymbology) {
    ASSERT_EQ(reports::label_templates().size(), 4u);
    EXPECT_EQ(reports::label_template_by_id("SHEET-A4-14").id, "sheet-a4-24");
    EXPECT_EQ(reports::label_template_by_id(" sheet-a4-14").id, "sheet-a4-24");
    EXPECT_EQ(reports::label_template_by_id("sheet-a4-14").columns, 2u);
    const std::uint64_t slots[] = {24, 14, 1, 1};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(reports::slots_per_page(reports::label_templates()[i]), slots[i]);
    for (const auto& t : reports::label_templates()) {
        if (t.kind != "sheet") continue;
        EXPECT_DOUBLE_EQ(t.margin_left_mm * 2 + t.columns * t.width_mm + (t.columns - 1) * t.gap_x_mm, t.page_width_mm)
            << t.id;
        EXPECT_NEAR(t.margin_top_mm * 2 + t.rows * t.height_mm + (t.rows - 1) * t.gap_y_mm, t.page_height_mm, 1e-9)
            << t.id;
    }
    reports::LabelTemplate empty = reports::label_templates()[0];
    empty.columns = 0;
    EXPECT_EQ(reports::slots_per_page(empty), 1u);
    EXPECT_EQ(reports::symbology_for_value(" 1234567890123 "), "ean13");
    EXPECT_EQ(reports::symbology_for_value("1234567890128"), "ean13");
    EXPECT_EQ(reports::symbology_for_value("123456789012"), "code128");
    EXPECT_EQ(reports::symbology_for_value("12345678901234"), "code128");
    EXPECT_EQ(reports::symbology_for_value("123456789012a"), "code128");
    EXPECT_EQ(reports::symbology_for_value(""), "code128");
}

TEST(LabelModel, DraftsCopiesAndPages) {
    const auto plain = reports::product_label_draft("TZS", std::nullopt, "  ", " AB-1 ", 1500, false);
    EXPECT_EQ(plain, (reports::LabelDraft{"AB-1", "AB-1", "", "AB-1", "code128"}));
    const auto priced = reports::product_label_draft("KES", std::string(" 1234567890123 "), "Rice", "R1", 1234.5, true);
    EXPECT_EQ(priced, (reports::LabelDraft{"1234567890123", "Rice", "KSh 1,234.50", "R1", "ean13"}));

    const reports::LabelDraft a{"1", "A", "", "A", "code128"};
    const reports::LabelDraft b{"2", "B", "", "B", "code128"};
    EXPECT_EQ(reports::expand_label_requests({{a, 2.9}, {b, 0.5}, {b, -3}, {a, std::nan("")}}).size(), 2u);
    EXPECT_EQ(reports::expand_label_requests({{a, 1000}}).size(), 500u);

    const std::vector<reports::LabelDraft> thirty(30, a);
    const auto sheet = reports::label_template_by_id("sheet-a4-24");
    const auto pages = reports::paginate_labels(thirty, 5, sheet);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(pages[0][4].has_value());
    EXPECT_TRUE(pages[0][5].has_value());
    EXPECT_TRUE(pages[1][10].has_value());
    EXPECT_FALSE(pages[1][11].has_value());
    EXPECT_EQ(pages[1].size(), 24u);
    EXPECT_TRUE(reports::paginate_labels({}, 0, sheet).empty());
    const auto blank = reports::paginate_labels({}, 3, sheet);
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_EQ(blank[0].size(), 24u);
    EXPECT_TRUE(reports::paginate_labels({a}, 40, sheet)[0][23].has_value());
    EXPECT_EQ(reports::paginate_labels({a, b}, 7, reports::label_template_by_id("roll-50x25")).size(), 2u);
}

}  // namespace
