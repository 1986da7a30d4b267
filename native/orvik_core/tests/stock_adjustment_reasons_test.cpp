#include "orvik_core/stock_adjustment_reasons.hpp"

#include <gtest/gtest.h>

namespace orvik_core::stock_adjustment_reasons {
namespace {

TEST(StockAdjustmentReasons, ManualCodesAndOlderHubNotes) {
    EXPECT_TRUE(is_manual_reason("found"));
    EXPECT_FALSE(is_manual_reason(" found"));
    EXPECT_FALSE(is_manual_reason("count"));
    EXPECT_EQ(legacy_note_label(" lost_or_stolen "), "Lost or stolen");
    EXPECT_FALSE(legacy_note_label("import"));
    const std::string dot = " \xC2\xB7 ";
    struct Case { const char* code; std::string note; std::string expected; };
    const std::vector<Case> cases = {
        {"correction", "", "Count correction"},
        {"damaged", " broken in transit ", "Damaged" + dot + "broken in transit"},
        {"found", "Found" + dot + "behind shelf ", "Found" + dot + "behind shelf"},
        {"found", " Found ", "Found"},
        {"count", "  any note ", "  any note "},
    };
    for (const auto& c : cases) EXPECT_EQ(note_with_reason_for_older_hub(c.code, c.note), c.expected) << c.code;
}

}  // namespace
}  // namespace orvik_core::stock_adjustment_reasons
