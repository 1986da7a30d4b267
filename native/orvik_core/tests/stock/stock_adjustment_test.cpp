#include <gtest/gtest.h>

#include <cmath>

#include "orvik_core/stock/stock_adjustment.hpp"
#include "orvik_core/stock/stock_adjustment_reasons.hpp"

namespace stock = orvik_core::stock;

TEST(StockAdjustmentTest, NumberFieldReading) {
    EXPECT_EQ(stock::js_number_or_none(" 5 "), 5);
    EXPECT_EQ(stock::js_number_or_none(""), 0);
    EXPECT_EQ(stock::js_number_or_none("-.5"), -0.5);
    EXPECT_EQ(stock::js_number_or_none("1e3"), 1000);
    EXPECT_TRUE(std::isnan(*stock::js_number_or_none("NaN")));
    EXPECT_EQ(*stock::js_number_or_none("-Infinity"), -INFINITY);
    for (const char* bad : {"abc", "1,5", "1.2.3", "+-1", "1e", "e5", ".", "5-"})
        EXPECT_FALSE(stock::js_number_or_none(bad)) << bad;
}

TEST(StockAdjustmentTest, AdjustmentChecks) {
    const std::optional<std::string> stock = std::string("stock");
    struct Case {
        std::optional<bool> active;
        std::optional<std::string> type;
        const char* location;
        const char* counted;
        std::optional<std::string> sentence;
    };
    const std::string counted_sentence = "Enter the quantity counted, zero or more.";
    for (const Case& c : {
             Case{true, stock, "L", " 5 ", std::nullopt},
             Case{true, stock, "L", "0", std::nullopt},
             Case{true, stock, "L", "-0", std::nullopt},
             Case{true, stock, "L", "-1", counted_sentence},
             Case{true, stock, "L", "abc", counted_sentence},
             Case{true, stock, "L", "1,5", counted_sentence},
             Case{true, stock, "L", "NaN", counted_sentence},
             Case{true, stock, "L", "Infinity", counted_sentence},
             Case{true, stock, "L", "  ", counted_sentence},
             Case{true, stock, "", "5", "Select a location before adjusting stock."},
             Case{false, stock, "L", "5", "This product does not keep stock."},
             Case{std::nullopt, std::nullopt, "", "5", "This product does not keep stock."},
             Case{true, std::string("service"), "L", "5", "This product does not keep stock."},
         }) {
        EXPECT_EQ(stock::validate_stock_adjustment(c.location, c.active, c.type, c.counted), c.sentence) << c.counted;
    }
}

TEST(StockAdjustmentTest, DirectAdditionChecks) {
    const std::optional<std::string> stock = std::string("stock");
    EXPECT_EQ(stock::validate_direct_stock_addition("L", true, stock, "0", "1"), "Enter a quantity greater than zero.");
    EXPECT_FALSE(stock::validate_direct_stock_addition("L", true, stock, "0.001", "0"));
    EXPECT_EQ(stock::validate_direct_stock_addition("L", true, stock, "1", ""),
              "Enter a valid non-negative unit cost.");
    EXPECT_EQ(stock::validate_direct_stock_addition("L", true, stock, "1", "-2"),
              "Enter a valid non-negative unit cost.");
    EXPECT_EQ(stock::validate_direct_stock_addition("", true, stock, "1", "1"),
              "Select a location before adding stock.");
    EXPECT_EQ(stock::validate_direct_stock_addition("", std::nullopt, std::nullopt, "1", "1"),
              "This product cannot receive stock.");
    EXPECT_EQ(stock::validate_direct_stock_addition("L", true, std::string("non_stocked"), "1", "1"),
              "This product cannot receive stock.");
}

TEST(AdjustmentReasonsTest, Vocabulary) {
    EXPECT_EQ(stock::manual_reason_codes(), (std::vector<std::string>{"damaged", "expired", "lost_or_stolen", "found",
                                                                      "opening_stock", "correction", "other"}));
    EXPECT_TRUE(stock::is_manual_reason("found"));
    EXPECT_FALSE(stock::is_manual_reason(" found"));
    EXPECT_FALSE(stock::is_manual_reason("count"));
    EXPECT_TRUE(stock::is_system_reason("inflow_opening_stock"));
    EXPECT_FALSE(stock::is_system_reason("found"));
    EXPECT_EQ(stock::reason_label_key("inflow_opening_stock"), "stockReasonInflowOpeningStock");
    EXPECT_EQ(stock::reason_label_key(" lost_or_stolen "), "stockReasonLostOrStolen");
    EXPECT_FALSE(stock::reason_label_key("broken"));
    EXPECT_EQ(stock::legacy_note_label("correction"), "Count correction");
    EXPECT_FALSE(stock::legacy_note_label("count"));
}

TEST(AdjustmentReasonsTest, Refusals) {
    using R = stock::ReasonRefusal;
    EXPECT_FALSE(stock::validate_manual_adjustment_reason(" found", ""));
    EXPECT_EQ(stock::validate_manual_adjustment_reason("count", ""), R::ReasonNotAllowed);
    EXPECT_EQ(stock::validate_manual_adjustment_reason("", "x"), R::ReasonRequired);
    EXPECT_EQ(stock::validate_manual_adjustment_reason("other", "   "), R::NoteRequired);
    EXPECT_FALSE(stock::validate_manual_adjustment_reason("other", "spilt"));
    EXPECT_EQ(stock::refusal_text(R::NoteRequired), "noteRequired");
}

TEST(AdjustmentReasonsTest, CloudReasonsAndOlderHubNotes) {
    EXPECT_EQ(stock::web_adjustment_reason(std::string("count"), ""), "correction");
    EXPECT_EQ(stock::web_adjustment_reason(std::string("count"), "why"), "other");
    EXPECT_EQ(stock::web_adjustment_reason(std::string(" expired "), ""), "expired");
    EXPECT_EQ(stock::web_adjustment_reason(std::nullopt, " "), "correction");
    EXPECT_EQ(stock::note_with_reason_for_older_hub("correction", ""), "Count correction");
    EXPECT_EQ(stock::note_with_reason_for_older_hub("damaged", " broken in transit "),
              "Damaged \u00b7 broken in transit");
    EXPECT_EQ(stock::note_with_reason_for_older_hub("found", "Found \u00b7 in the back "), "Found \u00b7 in the back");
    EXPECT_EQ(stock::note_with_reason_for_older_hub("found", "Found"), "Found");
    EXPECT_EQ(stock::note_with_reason_for_older_hub("count", "  as is "), "  as is ");
}
