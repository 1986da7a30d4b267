// Deliveries to receive: orders with a short line that are neither cancelled nor received.
#include "features/navigation/menu_attention/orders_to_receive.hpp"

#include <gtest/gtest.h>

using namespace orvik_app::navigation;

TEST(OrdersToReceive, CountsOrdersWithShortLinesJudgedWithoutDeletedOnes) {
    const std::vector<ReceivableOrder> orders{{"po-short", "sent"},          {"po-full", "sent"},
                                              {"po-cancelled", "cancelled"}, {"po-deleted", "sent"},
                                              {"po-nolines", "sent"},        {"po-received", "received"}};
    const std::vector<ReceivableLine> lines{
        {"po-short", "p1", 10, 4, std::nullopt},
        {"po-short", "p2", 5, 5, std::nullopt},
        {"po-full", "p1", 3, 3, std::nullopt},
        {"po-cancelled", "p1", 3, 0, std::nullopt},
        {"po-deleted", "p1", 3, 0, QStringLiteral("2026-01-01")},
        {"po-received", "p1", 3, 1, std::nullopt},
    };
    // Only "po-short" has a line still short; the order whose only line is deleted is judged
    // with no lines, as is the order without any.
    EXPECT_EQ(purchaseOrdersToReceive(orders, lines), 1);
    EXPECT_EQ(purchaseOrdersToReceive({}, lines), 0);
    // An over-received line counts as fully received.
    EXPECT_EQ(purchaseOrdersToReceive({{"po-over", "sent"}}, {{"po-over", "p1", 2, 9, std::nullopt}}), 0);
}
