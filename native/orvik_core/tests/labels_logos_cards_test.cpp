#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orvik_core/label_model.hpp"
#include "orvik_core/pdf_safe_logo.hpp"
#include "orvik_core/product_card.hpp"

namespace lm = orvik_core::label_model;
namespace pl = orvik_core::pdf_safe_logo;
namespace pc = orvik_core::product_card;

namespace {

TEST(LabelModel, TemplatesAndSymbology) {
    ASSERT_EQ(lm::label_templates().size(), 4u);
    EXPECT_EQ(lm::label_template_by_id("SHEET-A4-14").id, "sheet-a4-24");
    EXPECT_EQ(lm::label_template_by_id(" sheet-a4-14").id, "sheet-a4-24");
    EXPECT_EQ(lm::label_template_by_id("sheet-a4-14").columns, 2u);
    const std::uint64_t slots[] = {24, 14, 1, 1};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lm::slots_per_page(lm::label_templates()[i]), slots[i]);
    for (const auto& t : lm::label_templates()) {
        if (t.kind != "sheet") continue;
        EXPECT_DOUBLE_EQ(t.margin_left_mm * 2 + t.columns * t.width_mm + (t.columns - 1) * t.gap_x_mm, t.page_width_mm) << t.id;
        EXPECT_NEAR(t.margin_top_mm * 2 + t.rows * t.height_mm + (t.rows - 1) * t.gap_y_mm, t.page_height_mm, 1e-9) << t.id;
    }
    lm::LabelTemplate empty = lm::label_templates()[0];
    empty.columns = 0;
    EXPECT_EQ(lm::slots_per_page(empty), 1u);
    EXPECT_EQ(lm::symbology_for_value(" 1234567890123 "), "ean13");
    EXPECT_EQ(lm::symbology_for_value("1234567890128"), "ean13");
    EXPECT_EQ(lm::symbology_for_value("123456789012"), "code128");
    EXPECT_EQ(lm::symbology_for_value("12345678901234"), "code128");
    EXPECT_EQ(lm::symbology_for_value("123456789012a"), "code128");
    EXPECT_EQ(lm::symbology_for_value(""), "code128");
}

TEST(LabelModel, DraftsCopiesAndPages) {
    const auto plain = lm::product_label_draft("TZS", std::nullopt, "  ", " AB-1 ", 1500, false);
    EXPECT_EQ(plain, (lm::LabelDraft{"AB-1", "AB-1", "", "AB-1", "code128"}));
    const auto priced = lm::product_label_draft("KES", std::string(" 1234567890123 "), "Rice", "R1", 1234.5, true);
    EXPECT_EQ(priced, (lm::LabelDraft{"1234567890123", "Rice", "KSh 1,234.50", "R1", "ean13"}));

    const lm::LabelDraft a{"1", "A", "", "A", "code128"};
    const lm::LabelDraft b{"2", "B", "", "B", "code128"};
    EXPECT_EQ(lm::expand_label_requests({{a, 2.9}, {b, 0.5}, {b, -3}, {a, std::nan("")}}).size(), 2u);
    EXPECT_EQ(lm::expand_label_requests({{a, 1000}}).size(), 500u);

    const std::vector<lm::LabelDraft> thirty(30, a);
    const auto sheet = lm::label_template_by_id("sheet-a4-24");
    const auto pages = lm::paginate_labels(thirty, 5, sheet);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(pages[0][4].has_value());
    EXPECT_TRUE(pages[0][5].has_value());
    EXPECT_TRUE(pages[1][10].has_value());
    EXPECT_FALSE(pages[1][11].has_value());
    EXPECT_EQ(pages[1].size(), 24u);
    EXPECT_TRUE(lm::paginate_labels({}, 0, sheet).empty());
    const auto blank = lm::paginate_labels({}, 3, sheet);
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_EQ(blank[0].size(), 24u);
    EXPECT_TRUE(lm::paginate_labels({a}, 40, sheet)[0][23].has_value());
    EXPECT_EQ(lm::paginate_labels({a, b}, 7, lm::label_template_by_id("roll-50x25")).size(), 2u);
}

const std::string kBaseline =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAD/"
    "xAAWAAAAAAAAAAAAAAAAAAAAAAAAAAD/wAARCAAQABADAAAAAAAAAAAA/9oADAAAAAAAAAAAAAD/2Q==";
const std::string kProgressive =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAD/"
    "xAAWAAAAAAAAAAAAAAAAAAAAAAAAAAD/wgARCAAQABADAAAAAAAAAAAA/9oADAAAAAAAAAAAAAD/2Q==";
const std::string kCmyk =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAD/"
    "xAAWAAAAAAAAAAAAAAAAAAAAAAAAAAD/wAAUCAAQABAEAAAAAAAAAAAAAAAA/9oADAAAAAAAAAAAAAD/2Q==";
const std::string kScanFirst =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAD/"
    "xAAWAAAAAAAAAAAAAAAAAAAAAAAAAAD/2gAMAAAAAAAAAAAAAP/AABEIABAAEAMAAAAAAAAAAAD/2gAMAAAAAAAAAAAAAP/Z";

TEST(PdfSafeLogo, Acceptance) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const Case cases[] = {{"data:image/png;base64,iVBORw0KGgo=", true},
                          {"DATA:IMAGE/png;base64,iVBORw0KGgo=", false},
                          {"data:image/PNG;base64,iVBORw0KGgo=", true},
                          {"data:image/png;", true},
                          {"data:image/png;base64,@@@", true},
                          {"data:image/jpeg;base64," + kBaseline, true},
                          {"data:image/JPG;base64," + kBaseline, true},
                          {"data:image/jpeg;base64," + kProgressive, false},
                          {"data:image/jpeg;base64," + kCmyk, false},
                          {"data:image/jpeg;base64," + kScanFirst, false},
                          {"data:image/jpeg;base64," + kBaseline.substr(0, 40) + "\n" + kBaseline.substr(40), false},
                          {"data:image/jpeg;base64,", false},
                          {"data:image/jpeg;base64", false},
                          {"data:image/gif;base64,R0lGODlh", false},
                          {"data:image/", false},
                          {"hello world, not an image", false}};
    for (const auto& c : cases) EXPECT_EQ(pl::pdf_safe_logo(c.url).has_value(), c.accepted) << c.url.substr(0, 40);
    EXPECT_FALSE(pl::pdf_safe_logo(std::nullopt).has_value());
    EXPECT_FALSE(pl::pdf_safe_logo_bytes(std::string("data:image/png;")).has_value());
    EXPECT_FALSE(pl::pdf_safe_logo_bytes(std::string("data:image/png;base64,@@@")).has_value());
    const auto bytes = pl::pdf_safe_logo_bytes(std::string("data:image/png;base64,iVBORw0KGgo="));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
    EXPECT_TRUE(pl::has_mime_prefix("Image/PNG", {"image/jpeg", "image/png"}));
    EXPECT_FALSE(pl::has_mime_prefix("image", {"image/png"}));
}

TEST(PdfSafeLogo, StrictBase64) {
    EXPECT_EQ(pl::decode_base64_strict("TWFu"), (std::vector<std::uint8_t>{'M', 'a', 'n'}));
    EXPECT_EQ(pl::decode_base64_strict("TWE="), (std::vector<std::uint8_t>{'M', 'a'}));
    EXPECT_EQ(pl::decode_base64_strict(""), std::vector<std::uint8_t>{});
    for (const char* bad : {"TWE", "TW=E", "TWF=", "TQ==x", "TR==", "T===", "TWFu\n", "TW-u"})
        EXPECT_FALSE(pl::decode_base64_strict(bad).has_value()) << bad;
}

TEST(ProductCard, MonogramAndTone) {
    EXPECT_EQ(pc::product_monogram("abc", ""), "A");
    EXPECT_EQ(pc::product_monogram("  ", " "), "?");
    EXPECT_EQ(pc::product_monogram("red  hot chilli", ""), "RH");
    EXPECT_EQ(pc::product_monogram("", "sku-9"), "S");
    EXPECT_EQ(pc::product_monogram("\xC3\x9F" "ahne x", ""), "SSX");
    EXPECT_EQ(pc::product_monogram("\xF0\x9F\x8D\x95 pizza", ""), "\xEF\xBF\xBDP");
    EXPECT_EQ(pc::product_tone_index("abc", "", 6), 3u);
    EXPECT_EQ(pc::product_tone_index("", "  ", 6), 5u);
    EXPECT_EQ(pc::product_tone_index("Other name", "abc", 6), 3u);
    EXPECT_EQ(pc::product_tone_index("abc", "", 0), 0u);
    EXPECT_EQ(pc::product_tone_index("abc", "", -4), 0u);
}

}  // namespace
