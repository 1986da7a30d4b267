#include "orvik_core/stock/stock_rules.hpp"

#include <gtest/gtest.h>

namespace orvik_core::stock {
namespace {

TEST(StockRulesTest, SystemReasonsAreComparedAsGiven) {
    for (const char* code : {"count", "import", "pack_merge", "return_discard", "inflow_opening_stock"})
        EXPECT_TRUE(is_system_reason(code)) << code;
    for (const char* code : {"", " count", "Count", "found", "other", "opening_stock"})
        EXPECT_FALSE(is_system_reason(code)) << "'" << code << "'";
}

TEST(StockRulesTest, ReasonCodesTrimEcmaScriptWhiteSpace) {
    EXPECT_EQ(manual_reason_outcome("\u00a0damaged\u00a0", std::nullopt), ManualReasonOutcome::Ok);
    EXPECT_EQ(manual_reason_outcome("other", "\u00a0"), ManualReasonOutcome::OtherWithoutNote);
}

TEST(StockRulesTest, ManualAdjustmentReasons) {
    struct Case {
        const char* code;
        std::optional<std::string_view> note;
        ManualReasonOutcome outcome;
    };
    const Case cases[] = {
        {"", std::nullopt, ManualReasonOutcome::MissingReason},
        {" \t ", "note", ManualReasonOutcome::MissingReason},
        {"count", std::nullopt, ManualReasonOutcome::ReasonNotAllowed},
        {"Found", std::nullopt, ManualReasonOutcome::ReasonNotAllowed},
        {"other", std::nullopt, ManualReasonOutcome::OtherWithoutNote},
        {" other ", "  ", ManualReasonOutcome::OtherWithoutNote},
        {"other", "Water damage", ManualReasonOutcome::Ok},
        {" damaged ", std::nullopt, ManualReasonOutcome::Ok},
    };
    for (const auto& c : cases) EXPECT_EQ(manual_reason_outcome(c.code, c.note), c.outcome) << c.code;
    for (const char* code : {"found", "damaged", "expired", "correction", "opening_stock", "lost_or_stolen"})
        EXPECT_EQ(manual_reason_outcome(code, std::nullopt), ManualReasonOutcome::Ok) << code;
}

TEST(StockRulesTest, SellableProductsAreThoseWithoutParent) {
    auto product = [](std::string id, std::optional<std::string> parent, bool active = true) {
        VariantProduct p;
        p.id = std::move(id);
        p.parent_product_id = std::move(parent);
        p.active = active;
        return p;
    };
    auto deleted = product("d", std::nullopt, false);
    deleted.deleted_at = "2026-01-01T00:00:00.000Z";
    const std::vector<VariantProduct> all = {product("a", std::nullopt), product("b", "a"), product("c", ""), deleted};
    const auto sellable = sellable_products(all);
    ASSERT_EQ(sellable.size(), 3u);
    EXPECT_EQ(sellable[0].id, "a");
    EXPECT_EQ(sellable[1].id, "c");
    EXPECT_EQ(sellable[2], deleted) << "active and deleted_at are not consulted";
    EXPECT_TRUE(sellable_products({}).empty());
    EXPECT_EQ(sellable_product_positions(all), (std::vector<std::size_t>{0, 2, 3}));
}

}  // namespace
}  // namespace orvik_core::stock
