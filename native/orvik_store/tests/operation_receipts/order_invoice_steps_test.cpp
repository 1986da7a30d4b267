#include "operation_receipts/order_invoice_steps.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace {

using namespace orvik_store::operation_receipts;
using nlohmann::json;

TEST(OrderInvoiceStepsTest, OnlyALiveSaleForTheOrderMeansPicked) {
    const json order = {{"id", "so-1"}};
    const auto picked_by = [&](json movement) { return order_picked(std::vector<json>{std::move(movement)}, order); };
    EXPECT_TRUE(picked_by({{"type", "sale"}, {"related_document_id", "so-1"}, {"deleted_at", nullptr}}));
    EXPECT_FALSE(picked_by({{"type", "sale"}, {"related_document_id", "so-1"}, {"deleted_at", "2026-01-05"}}));
    EXPECT_FALSE(picked_by({{"type", "sales_return"}, {"related_document_id", "so-1"}, {"deleted_at", nullptr}}));
    EXPECT_FALSE(picked_by({{"type", "sale"}, {"related_document_id", "so-2"}, {"deleted_at", nullptr}}));
    EXPECT_FALSE(picked_by({{"type", "sale"}, {"related_document_id", nullptr}, {"deleted_at", nullptr}}));
    EXPECT_FALSE(order_picked({}, order));
}

TEST(OrderInvoiceStepsTest, LinesAreNamedByATextLineIdAndRepricedOverTheirStoredTotals) {
    const std::vector<json> lines = {{{"id", "l-1"}, {"line_total", 10.0}},
                                     {{"id", "l-2"}, {"line_total", 5.5}},
                                     {{"id", "l-3"}, {"line_total", "7"}},
                                     {{"id", "l-1"}, {"line_total", 99.0}}};
    EXPECT_EQ(line_by_line_id(lines, {{"lineId", "l-1"}}), &lines[0]);
    EXPECT_EQ(line_by_line_id(lines, {{"lineId", "l-9"}}), nullptr);
    EXPECT_EQ(line_by_line_id(lines, {{"lineId", 1}}), nullptr);
    EXPECT_EQ(line_by_line_id(lines, json::object()), nullptr);
    EXPECT_EQ(line_by_line_id(lines, "l-1"), nullptr);

    // l-3's text total counts 0; both rows with id l-1 take the repriced total.
    EXPECT_DOUBLE_EQ(repriced_subtotal(lines, {}), 114.5);
    EXPECT_DOUBLE_EQ(repriced_subtotal(lines, {{"l-1", 2.25}}), 10.0);
}

TEST(OrderInvoiceStepsTest, InvoiceRefsListLiveInvoicesWithTheirTextOrder) {
    const std::vector<json> invoices = {
        {{"id", "i-1"}, {"status", "open"}, {"sales_order_id", "so-1"}, {"deleted_at", nullptr}},
        {{"id", "i-2"}, {"status", "void"}, {"sales_order_id", "so-1"}, {"deleted_at", "2026-01-05"}},
        {{"id", "i-3"}, {"status", 4}, {"sales_order_id", nullptr}, {"deleted_at", nullptr}}};
    const auto refs = invoice_refs(invoices);
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].id, "i-1");
    EXPECT_EQ(refs[0].status, "open");
    EXPECT_EQ(refs[0].sales_order_id, "so-1");
    EXPECT_EQ(refs[1].id, "i-3");
    EXPECT_EQ(refs[1].status, "");
    EXPECT_EQ(refs[1].sales_order_id, std::nullopt);
}

}  // namespace
