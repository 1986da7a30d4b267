#include <gtest/gtest.h>

#include "orvik_core/reports/pdf_safe_logo.hpp"

namespace reports = orvik_core::reports;

namespace {

const std::string kBaseline =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/"
    "2wBDAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAD/"
    "xAAWAAAAAAAAAAAAAAAAAAAAAAAAAAD/wAARCAAQABADAAAAAAAAAAAA/9oADAAAAAAAAAAAAAD/2Q==";
const std::string kProgressive =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/"
    "2wBDAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAD/"
    "xAAWAAAAAAAAAAAAAAAAAAAAAAAAAAD/wgARCAAQABADAAAAAAAAAAAA/9oADAAAAAAAAAAAAAD/2Q==";
const std::string kCmyk =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/"
    "2wBDAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAD/"
    "xAAWAAAAAAAAAAAAAAAAAAAAAAAAAAD/wAAUCAAQABAEAAAAAAAAAAAAAAAA/9oADAAAAAAAAAAAAAD/2Q==";
const std::string kScanFirst =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/"
    "2wBDAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAD/"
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
    for (const auto& c : cases) EXPECT_EQ(reports::pdf_safe_logo(c.url).has_value(), c.accepted) << c.url.substr(0, 40);
    EXPECT_FALSE(reports::pdf_safe_logo(std::nullopt).has_value());
    EXPECT_FALSE(reports::pdf_safe_logo_bytes(std::string("data:image/png;")).has_value());
    EXPECT_FALSE(reports::pdf_safe_logo_bytes(std::string("data:image/png;base64,@@@")).has_value());
    const auto bytes = reports::pdf_safe_logo_bytes(std::string("data:image/png;base64,iVBORw0KGgo="));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
    EXPECT_TRUE(reports::has_mime_prefix("Image/PNG", {"image/jpeg", "image/png"}));
    EXPECT_FALSE(reports::has_mime_prefix("image", {"image/png"}));
}

TEST(PdfSafeLogo, StrictBase64) {
    EXPECT_EQ(reports::decode_base64_strict("TWFu"), (std::vector<std::uint8_t>{'M', 'a', 'n'}));
    EXPECT_EQ(reports::decode_base64_strict("TWE="), (std::vector<std::uint8_t>{'M', 'a'}));
    EXPECT_EQ(reports::decode_base64_strict(""), std::vector<std::uint8_t>{});
    for (const char* bad : {"TWE", "TW=E", "TWF=", "TQ==x", "TR==", "T===", "TWFu\n", "TW-u"})
        EXPECT_FALSE(reports::decode_base64_strict(bad).has_value()) << bad;
}

}  // namespace
