#include "orvik_store/operation_receipts/return_steps.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace {

using namespace orvik_store::operation_receipts;
using nlohmann::json;
using orvik_core::sales::ReturnRequestLine;

TEST(ReturnStepsTest, ReturnMovementsKeepLiveRowsWithTheirTextsAndStoredQuantity) {
    const std::vector<json> rows = {
        {{"id", "a"},
         {"note", "n"},
         {"product_id", "p-1"},
         {"type", "sale"},
         {"related_document_id", "so-1"},
         {"related_document_line_id", 7},
         {"qty", "-2"},
         {"deleted_at", nullptr}},
        {{"id", "gone"}, {"type", "sale"}, {"deleted_at", "2026-01-05T10:00:00+00:00"}},
        {{"id", "b"}, {"product_id", 4}, {"related_document_line_id", "l-1"}},
    };
    const auto movements = order_return_movement(rows);
    ASSERT_EQ(movements.size(), 2u);
    EXPECT_EQ(movements[0].note, "n");
    EXPECT_EQ(movements[0].type, "sale");
    EXPECT_EQ(movements[0].related_document_id, "so-1");
    EXPECT_EQ(movements[0].related_document_line_id, std::nullopt);
    EXPECT_EQ(movements[0].quantity, json("-2"));
    EXPECT_EQ(movements[1].product_id, "");
    EXPECT_EQ(movements[1].related_document_id, std::nullopt);
    EXPECT_EQ(movements[1].related_document_line_id, "l-1");
    EXPECT_TRUE(movements[1].quantity.is_null());
}

TEST(ReturnStepsTest, RefundedAmountSumsOnlyNegativeRefundsOfThePayment) {
    const json payment = {{"id", "pay-1"}, {"amount", 50.0}};
    const auto refund = [](json amount, json original = "pay-1") {
        return json{{"original_payment_id", original}, {"amount", amount}};
    };
    EXPECT_DOUBLE_EQ(refunded_amount(std::vector<json>{payment, refund(-20.0), refund(-10)}, payment), 30.0);
    EXPECT_DOUBLE_EQ(refunded_amount(std::vector<json>{refund(-50.0)}, payment), 50.0);
    // An unsigned 20, a text amount and a refund of another payment are not refunds of this one.
    EXPECT_DOUBLE_EQ(
        refunded_amount(
            std::vector<json>{refund(json(20u)), refund("-5"), refund(-7.0, "pay-2"), refund(-3.0, nullptr)}, payment),
        0.0);
}

TEST(ReturnStepsTest, RequestLinesKeepAnOrderLineOnlyForItsOwnProduct) {
    LineProducts lines;
    lines.set("l-1", "p-1");
    lines.set("l-2", "p-2");
    const struct {
        json line;
        ReturnRequestLine expected;
    } cases[] = {
        {{{"productId", "p-1"}, {"quantity", 2}, {"lineId", "l-1"}}, {"restock", "p-1", "l-1", 2}},
        {{{"disposition", "discard"}, {"productId", "p-1"}, {"lineId", "l-2"}, {"quantity", "1"}},
         {"discard", "p-1", std::nullopt, "1"}},
        {{{"disposition", 3}, {"productId", "p-2"}, {"lineId", 1}}, {"restock", "p-2", std::nullopt, nullptr}},
        // An unknown line and a product that is not text are both nothing, so equal.
        {{{"productId", 5}, {"lineId", "l-9"}, {"quantity", 1}}, {"restock", "", "l-9", 1}},
        {{{"productId", "p-1"}, {"lineId", "l-9"}}, {"restock", "p-1", std::nullopt, nullptr}},
        {json::array(), {"restock", "", std::nullopt, nullptr}},
    };
    for (const auto& c : cases) {
        const auto got = return_request_line(c.line, lines);
        EXPECT_EQ(got.disposition, c.expected.disposition) << c.line.dump();
        EXPECT_EQ(got.product_id, c.expected.product_id) << c.line.dump();
        EXPECT_EQ(got.line_id, c.expected.line_id) << c.line.dump();
        EXPECT_EQ(got.quantity, c.expected.quantity) << c.line.dump();
    }
}

TEST(ReturnStepsTest, DispositionsAreExactWords) {
    const auto with = [](const char* disposition) {
        return std::vector<ReturnRequestLine>{{"restock", "p", std::nullopt, 1}, {disposition, "p", std::nullopt, 1}};
    };
    EXPECT_FALSE(unknown_disposition(with("discard")));
    EXPECT_FALSE(unknown_disposition(std::vector<ReturnRequestLine>{}));
    for (const char* odd : {"Discard", "", "restock "}) EXPECT_TRUE(unknown_disposition(with(odd))) << odd;
}

TEST(ReturnStepsTest, AVoidRequestsEveryLineThenWhatProductsHaveLeft) {
    ReturnableByLine by_line;
    by_line.set("l-2", {"p-2", 1});
    by_line.set("l-1", {"p-1", 1.5});
    orvik_core::sales::ReturnQuantities by_product;
    by_product.set("p-1", 2);
    const auto lines = void_return_lines(by_line, by_product);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].line_id, "l-2");
    EXPECT_EQ(lines[1].product_id, "p-1");
    EXPECT_EQ(lines[1].quantity, json(1.5));
    EXPECT_EQ(lines[2].line_id, std::nullopt);
    EXPECT_EQ(lines[2].quantity, json(2.0));
    for (const auto& line : lines) EXPECT_EQ(line.disposition, "restock");
}

}  // namespace
