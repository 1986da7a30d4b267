#include "orvik_bridge/api/domain/labels.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"

namespace {

using namespace orvik_bridge::api::domain;

constexpr double kLabelsNaN = std::numeric_limits<double>::quiet_NaN();

const domain_walk::WalkGroup kLabelsWalk{
    "labels", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_break_long_runs", [] { return domain_break_long_runs(" \t ", -4) == ""; }},
            {"domain_expand_label_requests",
             [] {
                 return domain_expand_label_requests({{kLabelsNaN, {}}, {-3, {}}}).empty();
             }},
            {"domain_label_slots_per_page", [] { return domain_label_slots_per_page({}) == 1; }},
            {"domain_label_symbologies", [] { return domain_label_symbologies().size() == 3; }},
            {"domain_label_symbology_for_value", [] { return domain_label_symbology_for_value("") == "code128"; }},
            {"domain_label_template_by_id", [] { return domain_label_template_by_id("\xFF").id == "sheet-a4-24"; }},
            {"domain_label_templates", [] { return domain_label_templates().size() == 4; }},
            {"domain_paginate_labels", [] { return domain_paginate_labels({}, -9, {}).empty(); }},
            {"domain_product_label_draft",
             [] {
                 return domain_product_label_draft("", std::nullopt, "", "", kLabelsNaN, false) ==
                        DomainLabelDraft{"", "", "", "", "code128"};
             }},
            {"domain_wrap_item_code", [] { return domain_wrap_item_code("", -1) == ""; }},
        };
    }};

DomainLabelDraft labels_draft(const std::string& sku) { return {sku, "Item " + sku, "", sku, "code128"}; }

TEST(LabelsTest, TemplatesAreTheFourStocksDefaultFirst) {
    const auto templates = domain_label_templates();
    ASSERT_EQ(templates.size(), 4u);
    const DomainLabelTemplate a4_24{
        3,   2.5, 0, 33.9, "sheet-a4-24", "sheet", 7.25, 12.9, "A4 sheet \u00b7 24 per page (63.5 \u00d7 33.9 mm)",
        297, 210, 8, 63.5};
    EXPECT_EQ(templates[0], a4_24);
    EXPECT_EQ(templates[1].name, "A4 sheet \u00b7 14 per page (99.1 \u00d7 38.1 mm)");
    EXPECT_EQ(templates[1].margin_top_mm, 15.15);
    EXPECT_EQ(templates[2].name, "Roll \u00b7 50 \u00d7 25 mm");
    EXPECT_EQ(templates[3].id, "roll-38x25");
    EXPECT_EQ(templates[3].kind, "roll");
    for (const auto& t : templates) EXPECT_EQ(domain_label_template_by_id(t.id), t) << t.id;
    for (const char* id : {"SHEET-A4-14", "roll-50x25 ", "", "sheet"})
        EXPECT_EQ(domain_label_template_by_id(id).id, "sheet-a4-24") << id;
}

TEST(LabelsTest, SlotsPerPageNarrowsCountsThatDoNotFit) {
    const struct {
        std::int64_t columns, rows, slots;
    } cases[] = {
        {3, 8, 24},
        {1, 1, 1},
        {0, 8, 1},
        {-3, 8, 1},
        {std::int64_t{1} << 32, 2, 1},
        {4294967295, 2, 8589934590},
        {4294967295, 4294967295, std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases) {
        DomainLabelTemplate t;
        t.columns = c.columns;
        t.rows = c.rows;
        EXPECT_EQ(domain_label_slots_per_page(t), c.slots) << c.columns << " x " << c.rows;
    }
}

TEST(LabelsTest, SymbologyIsEan13OnlyForThirteenDigits) {
    EXPECT_EQ(domain_label_symbologies(), (std::vector<std::string>{"code128", "code39", "ean13"}));
    const struct {
        const char* value;
        const char* symbology;
    } cases[] = {
        {" 4006381333931 ", "ean13"},  {"4006381333931", "ean13"},   {"400638133393", "code128"},
        {"40063813339310", "code128"}, {"400638133393A", "code128"}, {"", "code128"},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_label_symbology_for_value(c.value), c.symbology) << c.value;
}

TEST(LabelsTest, ProductDraftFallsBackToTheSku) {
    EXPECT_EQ(domain_product_label_draft("KES", std::string(" 4006381333931 "), " Rice 1kg ", " R-1 ", 1234.5, true),
              (DomainLabelDraft{"4006381333931", "Rice 1kg", "KSh 1,234.50", "R-1", "ean13"}));
    EXPECT_EQ(domain_product_label_draft("KES", std::nullopt, "  ", " R-1 ", 10, false),
              (DomainLabelDraft{"R-1", "R-1", "", "R-1", "code128"}));
    EXPECT_EQ(domain_product_label_draft("TZS", std::string("   "), "Rice", "R-1", 1234.5, true).barcode, "R-1");
    EXPECT_EQ(domain_product_label_draft("TZS", std::nullopt, "Rice", "R-1", 1234.5, true).price, "TSh 1,235");
}

TEST(LabelsTest, ExpandFloorsCopiesAndCapsThemAt500) {
    const struct {
        double copies;
        std::size_t labels;
    } cases[] = {{2.9, 2},  {1000, 500},     {-1, 0},
                 {0.99, 0}, {kLabelsNaN, 0}, {std::numeric_limits<double>::infinity(), 500}};
    for (const auto& c : cases)
        EXPECT_EQ(domain_expand_label_requests({{c.copies, labels_draft("A")}}).size(), c.labels) << c.copies;
    EXPECT_EQ(
        domain_expand_label_requests({{2, labels_draft("A")}, {kLabelsNaN, labels_draft("B")}, {1, labels_draft("C")}}),
        (std::vector<DomainLabelDraft>{labels_draft("A"), labels_draft("A"), labels_draft("C")}));
}

TEST(LabelsTest, PaginateLeadsWithSkippedSlotsAndPadsTheLastPage) {
    std::vector<DomainLabelDraft> drafts;
    for (int i = 0; i < 30; ++i) drafts.push_back(labels_draft(std::to_string(i)));
    const auto sheet = domain_label_template_by_id("sheet-a4-24");
    const auto pages = domain_paginate_labels(drafts, 5, sheet);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), 24u);
    ASSERT_EQ(pages[1].size(), 24u);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(pages[0][i]) << i;
    EXPECT_EQ(pages[0][5], labels_draft("0"));
    EXPECT_EQ(pages[0][23], labels_draft("18"));
    EXPECT_EQ(pages[1][0], labels_draft("19"));
    EXPECT_EQ(pages[1][10], labels_draft("29"));
    for (int i = 11; i < 24; ++i) EXPECT_FALSE(pages[1][i]) << i;

    // A skip of a whole page or more leaves at least one label on the first page.
    EXPECT_EQ(domain_paginate_labels({labels_draft("A")}, 99, sheet)[0][23], labels_draft("A"));
    EXPECT_EQ(domain_paginate_labels({labels_draft("A")}, -5, sheet)[0][0], labels_draft("A"));

    const auto roll =
        domain_paginate_labels({labels_draft("A"), labels_draft("B")}, 3, domain_label_template_by_id("roll-50x25"));
    ASSERT_EQ(roll.size(), 2u);
    EXPECT_EQ(roll[0], (DomainLabelPage{labels_draft("A")}));
    EXPECT_EQ(roll[1], (DomainLabelPage{labels_draft("B")}));
    EXPECT_TRUE(domain_paginate_labels({}, 0, sheet).empty());
}

TEST(LabelsTest, ItemCodesWrapAtSeparatorsAndWidth) {
    const struct {
        const char* code;
        std::int64_t width;
        const char* wrapped;
    } cases[] = {
        {"ABC-12345/XYZ", 14, "ABC-12345/\nXYZ"},
        {"AB-CD", 14, "AB-CD"},
        {"ABCDEFGHIJ", 4, "ABCD\nEFGH\nIJ"},
        {"  AB   CD  ", 14, "AB\nCD"},
        {"\U0001F600\U0001F600\U0001F600", 4, "\U0001F600\U0001F600\n\U0001F600"},
        {"AB", -3, "A\nB"},
        {"   ", 14, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_wrap_item_code(c.code, c.width), c.wrapped) << c.code;
}

TEST(LabelsTest, LongRunsGetBreakOpportunities) {
    EXPECT_EQ(domain_break_long_runs(" ABCDEFG ", 3), "ABC\u200BDEF\u200BG");
    EXPECT_EQ(domain_break_long_runs("AB CD", 3), "AB CD");
    EXPECT_EQ(domain_break_long_runs("AB", -1), "A\u200BB\u200B");
    EXPECT_EQ(domain_break_long_runs("", 3), "");
}

}  // namespace
