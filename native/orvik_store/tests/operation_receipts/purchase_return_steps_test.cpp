#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "orvik_store/operation_receipts/purchase_return.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using nlohmann::json;

TEST(PurchaseReturnStepsTest, OnlyALiveUncancelledOrderTakesReturns) {
    const struct {
        json order;
        bool kept;
    } cases[] = {
        {{{"id", "po"}, {"status", "draft"}, {"deleted_at", nullptr}}, true},
        {{{"id", "po"}, {"status", "received"}}, true},
        {{{"id", "po"}, {"status", "cancelled"}, {"deleted_at", nullptr}}, false},
        {{{"id", "po"}, {"status", "received"}, {"deleted_at", "2026-01-05T10:00:00Z"}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(returnable_purchase_order(c.order).has_value(), c.kept) << c.order.dump();
    EXPECT_FALSE(returnable_purchase_order(std::nullopt));
}

TEST(PurchaseReturnStepsTest, OnlyTheBooleanTrueMakesALocationActive) {
    const struct {
        json is_active;
        bool active;
    } cases[] = {{true, true}, {false, false}, {1, false}, {"true", false}, {nullptr, false}};
    for (const auto& c : cases)
        EXPECT_EQ(active_location(json{{"id", "loc"}, {"is_active", c.is_active}}).has_value(), c.active)
            << c.is_active.dump();
    EXPECT_FALSE(active_location(json{{"id", "loc"}, {"is_active", true}, {"deleted_at", "2026-01-05"}}));
    EXPECT_FALSE(active_location(json{{"id", "loc"}}));
    EXPECT_FALSE(active_location(std::nullopt));
}

TEST(PurchaseReturnStepsTest, ReturnedQuantityCountsLiveOutgoingReturnsOfTheLineOnly) {
    const auto unstock = [](const char* order, const char* line, json qty, json deleted = nullptr,
                            const char* type = "purchase_unstock") {
        return json{{"type", type},
                    {"related_document_id", order},
                    {"related_document_line_id", line},
                    {"qty", std::move(qty)},
                    {"deleted_at", deleted}};
    };
    const std::vector<json> movements{
        unstock("po-1", "l-1", -4),
        unstock("po-1", "l-1", -2.0),
        unstock("po-1", "l-1", -5, "2026-01-05"),         // deleted
        unstock("po-1", "l-1", 3),                        // a positive correction is no return
        unstock("po-1", "l-1", "-7"),                     // not a number
        unstock("po-1", "l-2", -8),                       // another line
        unstock("po-2", "l-1", -9),                       // another order
        unstock("po-1", "l-1", -10, nullptr, "receipt"),  // another type
    };
    EXPECT_EQ(returned_quantity(movements, "po-1", "l-1"), 6.0);
    EXPECT_EQ(returned_quantity(movements, "po-1", "l-3"), 0.0);
}

TEST(PurchaseReturnStepsTest, ALineIsRequestedOnceItIsAccepted) {
    const json first{{"id", "l-1"}};
    const json second{{"id", "l-2"}};
    const std::vector<PurchaseReturnEntry> accepted{{&first, nullptr, 1, 1}, {&second, nullptr, 2, 1}};
    EXPECT_TRUE(line_already_requested(accepted, "l-2"));
    EXPECT_FALSE(line_already_requested(accepted, "l-3"));
    EXPECT_FALSE(line_already_requested({}, "l-1"));
}

}  // namespace
