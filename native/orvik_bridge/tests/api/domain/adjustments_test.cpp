#include "orvik_bridge/api/domain/adjustments.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"

namespace {

using namespace orvik_bridge::api::domain;

const std::vector<std::string> kAdjustmentManual{"damaged",       "expired",    "lost_or_stolen", "found",
                                                 "opening_stock", "correction", "other"};
const std::vector<std::string> kAdjustmentSystem{"count", "pack_merge", "import", "inflow_opening_stock",
                                                 "return_discard"};

const domain_walk::WalkGroup kAdjustmentsWalk{
    "adjustments", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_can_add_stock", [] { return !domain_can_add_stock(false, ""); }},
            {"domain_is_discard_write_off", [] { return !domain_is_discard_write_off({}); }},
            {"domain_stock_adjustment_manual_reasons",
             [] { return domain_stock_adjustment_manual_reasons() == kAdjustmentManual; }},
            {"domain_stock_adjustment_reason_label_key",
             [] { return !domain_stock_adjustment_reason_label_key("").has_value(); }},
            {"domain_stock_adjustment_system_reasons",
             [] { return domain_stock_adjustment_system_reasons() == kAdjustmentSystem; }},
            {"domain_validate_direct_stock_addition",
             [] {
                 return domain_validate_direct_stock_addition("", std::nullopt, std::nullopt, "", "") ==
                        "This product cannot receive stock.";
             }},
            {"domain_validate_stock_adjustment",
             [] {
                 return domain_validate_stock_adjustment("", std::nullopt, std::nullopt, "") ==
                        "This product does not keep stock.";
             }},
            {"domain_validate_stock_adjustment_reason",
             [] { return domain_validate_stock_adjustment_reason("", "") == "reasonRequired"; }},
            {"domain_web_stock_adjustment_reason",
             [] { return domain_web_stock_adjustment_reason(std::nullopt, "") == "correction"; }},
        };
    }};

TEST(AdjustmentOperationsTest, AdjustmentChecksInOrder) {
    const struct {
        std::optional<bool> active;
        std::optional<std::string> type;
        const char* location;
        const char* counted;
        std::optional<std::string> sentence;
    } cases[] = {
        {true, "stock", "a", " 5 ", std::nullopt},
        {true, "stock", "a", "0", std::nullopt},
        {true, "stock", "a", "-1", "Enter the quantity counted, zero or more."},
        {true, "stock", "a", "", "Enter the quantity counted, zero or more."},
        {true, "stock", "a", "abc", "Enter the quantity counted, zero or more."},
        {true, "stock", "a", "NaN", "Enter the quantity counted, zero or more."},
        {true, "stock", "a", "Infinity", "Enter the quantity counted, zero or more."},
        {true, "stock", "", "5", "Select a location before adjusting stock."},
        {false, "stock", "a", "5", "This product does not keep stock."},
        {std::nullopt, std::nullopt, "", "5", "This product does not keep stock."},
        {true, std::nullopt, "a", "5", "This product does not keep stock."},
        {true, "service", "a", "5", "This product does not keep stock."},
        {true, "non_stocked", "a", "5", "This product does not keep stock."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_validate_stock_adjustment(c.location, c.active, c.type, c.counted), c.sentence) << c.counted;
}

TEST(AdjustmentOperationsTest, DirectAdditionChecksInOrder) {
    const struct {
        std::optional<bool> active;
        const char* location;
        const char* quantity;
        const char* unit_cost;
        std::optional<std::string> sentence;
    } cases[] = {
        {true, "a", "0.001", "0", std::nullopt},
        {true, "a", "0", "1", "Enter a quantity greater than zero."},
        {true, "a", "NaN", "1", "Enter a quantity greater than zero."},
        {true, "a", "2", "", "Enter a valid non-negative unit cost."},
        {true, "a", "2", "-0.5", "Enter a valid non-negative unit cost."},
        {true, "", "2", "1", "Select a location before adding stock."},
        {std::nullopt, "", "2", "1", "This product cannot receive stock."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_validate_direct_stock_addition(c.location, c.active,
                                                        c.active ? std::optional<std::string>("stock") : std::nullopt,
                                                        c.quantity, c.unit_cost),
                  c.sentence)
            << c.quantity << " " << c.unit_cost;
    EXPECT_TRUE(domain_can_add_stock(true, "stock"));
    EXPECT_FALSE(domain_can_add_stock(true, "non_stocked"));
    EXPECT_FALSE(domain_can_add_stock(false, "stock"));
}

TEST(AdjustmentOperationsTest, ReasonCodesTheirChecksAndLabels) {
    EXPECT_EQ(domain_stock_adjustment_manual_reasons(), kAdjustmentManual);
    EXPECT_EQ(domain_stock_adjustment_system_reasons(), kAdjustmentSystem);
    const struct {
        const char* reason;
        const char* note;
        std::optional<std::string> refusal;
    } cases[] = {
        {" damaged ", "", std::nullopt},   {"Damaged", "", "reasonNotAllowed"}, {"count", "", "reasonNotAllowed"},
        {"", "x", "reasonRequired"},       {"  ", "x", "reasonRequired"},       {"other", "  ", "noteRequired"},
        {"other", "broken", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_validate_stock_adjustment_reason(c.reason, c.note), c.refusal) << c.reason;
    EXPECT_EQ(domain_stock_adjustment_reason_label_key(" damaged "), "stockReasonDamaged");
    EXPECT_EQ(domain_stock_adjustment_reason_label_key("count"), "stockReasonCount") << "refused, yet labelled";
    EXPECT_EQ(domain_stock_adjustment_reason_label_key("inflow_opening_stock"), "stockReasonInflowOpeningStock");
    EXPECT_EQ(domain_stock_adjustment_reason_label_key("theft"), std::nullopt);
    EXPECT_EQ(domain_web_stock_adjustment_reason("count", ""), "correction");
    EXPECT_EQ(domain_web_stock_adjustment_reason("count", "fell"), "other");
    EXPECT_EQ(domain_web_stock_adjustment_reason(" expired ", ""), "expired");
    EXPECT_EQ(domain_web_stock_adjustment_reason(std::nullopt, " "), "correction");
}

TEST(AdjustmentOperationsTest, DiscardWriteOffsAreAdjustmentsWithTheirNote) {
    const auto write_off = [](const char* type, const char* note) {
        return domain_is_discard_write_off(
            {note, "p1", DomainJsValue::of_number(-2), std::string("so1"), type, std::nullopt});
    };
    EXPECT_TRUE(write_off("adjustment", "Discarded on return of SO-1"));
    EXPECT_FALSE(write_off("adjustment", "discarded on return of SO-1"));
    EXPECT_FALSE(write_off("sales_return", "Discarded on return of SO-1"));
    EXPECT_FALSE(write_off("adjustment", " Discarded on return of SO-1"));
}

}  // namespace
