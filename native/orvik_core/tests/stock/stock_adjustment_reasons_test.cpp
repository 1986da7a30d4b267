#include "orvik_core/stock/stock_adjustment_reasons.hpp"

#include <gtest/gtest.h>

namespace orvik_core::stock {
namespace {

TEST(StockAdjustmentReasons, ManualCodesAndOlderHubNotes) {
    EXPECT_TRUE(is_manual_reason("found"));
    EXPECT_FALSE(is_manual_reason(" found"));
    EXPECT_FALSE(is_manual_reason("count"));
    EXPECT_EQ(legacy_note_label(" lost_or_stolen "), "Lost or stolen");
    EXPECT_FALSE(legacy_note_label("import"));
    const std::string dot = " \xC2\xB7 ";
    struct Case {
        const char* code;
        std::string note;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"correction", "", "Count correction"},
        {"damaged", " broken in transit ", "Damaged" + dot + "broken in transit"},
        {"found", "Found" + dot + "behind shelf ", "Found" + dot + "behind shelf"},
        {"found", " Found ", "Found"},
        {"count", "  any note ", "  any note "},
    };
    for (const auto& c : cases) EXPECT_EQ(note_with_reason_for_older_hub(c.code, c.note), c.expected) << c.code;
}

TEST(StockAdjustmentReasons, TheTwoListsSplitTheTwelveCodes) {
    const auto manual = manual_reason_codes();
    const auto system = system_reason_codes();
    EXPECT_EQ(system,
              (std::vector<std::string>{"count", "pack_merge", "import", "inflow_opening_stock", "return_discard"}));
    for (const auto& code : manual) {
        EXPECT_TRUE(is_manual_reason(code)) << code;
        EXPECT_FALSE(is_system_reason(code)) << code;
        EXPECT_TRUE(reason_label_key(code)) << code;
    }
    for (const auto& code : system) {
        EXPECT_TRUE(is_system_reason(code)) << code;
        EXPECT_FALSE(is_manual_reason(code)) << code;
        EXPECT_TRUE(reason_label_key(code)) << code;
        EXPECT_EQ(validate_manual_adjustment_reason(code, "note"), ReasonRefusal::ReasonNotAllowed) << code;
    }
    EXPECT_FALSE(is_system_reason(" count"));
}

}  // namespace
}  // namespace orvik_core::stock
