#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/revisions.hpp"
#include "orvik_domain/orders/sales_order_list_view.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
using namespace orvik_domain::orders;

// A list screen's own row type: the view reads it through a reader.
struct ListedOrder {
    std::string id;
    SalesOrderViewRow view;
};

std::vector<std::string> listViewIdsOf(const std::vector<ListedOrder>& rows) {
    std::vector<std::string> out;
    for (const ListedOrder& row : rows) out.push_back(row.id);
    return out;
}

std::vector<ListedOrder> listViewRows() {
    return {
        {"open-part-paid", {"open", 40, 100, 0, "SO-1", "Net 30", "none"}},
        {"draft", {"draft", 0, 100, 0, "SO-2", std::nullopt, "none"}},
        {"open-part-invoiced", {"open", 0, 100, 30, "SO-3", std::nullopt, "backordered"}},
        {"till-receipt", {"open", 0, 50, 0, "POS-0004", "POS receipt", "none"}},
        {"fulfilled-paid", {"fulfilled", 100, 100, 100, "SO-5", std::nullopt, "ready"}},
        {"void", {"void", 0, 10, 0, "SO-6", std::nullopt, "none"}},
        {"cancelled", {"cancelled", 0, 10, 0, "SO-7", std::nullopt, "none"}},
    };
}

TEST(SalesOrderListView, KeepsTheRowsOfEachView) {
    struct Case {
        const char* view;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"unfulfilled", {"open-part-paid", "open-part-invoiced", "till-receipt"}},
        {"unpaid", {"open-part-paid", "open-part-invoiced", "till-receipt"}},
        {"uninvoiced", {"open-part-paid"}},
        {"recent", {"open-part-paid", "draft", "open-part-invoiced", "till-receipt", "fulfilled-paid"}},
        {"backorders", {"open-part-invoiced", "fulfilled-paid"}},
        {"all",
         {"open-part-paid", "draft", "open-part-invoiced", "till-receipt", "fulfilled-paid", "void", "cancelled"}},
        {"Unpaid",
         {"open-part-paid", "draft", "open-part-invoiced", "till-receipt", "fulfilled-paid", "void", "cancelled"}},
    };
    int reads = 0;
    const auto reader = [&reads](const ListedOrder& row) {
        ++reads;
        return row.view;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(listViewIdsOf(applySalesOrderListView(listViewRows(), c.view, reader)), c.expected);
    }
    EXPECT_GT(reads, 0);
}

TEST(SalesOrderListView, RecentTakesAtMostFiveInTheGivenOrder) {
    std::vector<ListedOrder> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back({"o" + std::to_string(i), {}});
    const auto reader = [](const ListedOrder& row) { return row.view; };
    EXPECT_EQ(listViewIdsOf(applySalesOrderListView(twelve, "recent", reader)),
              (std::vector<std::string>{"o0", "o1", "o2", "o3", "o4"}));
    const std::vector<ListedOrder> three(twelve.begin(), twelve.begin() + 3);
    EXPECT_EQ(listViewIdsOf(applySalesOrderListView(three, "recent", reader)),
              (std::vector<std::string>{"o0", "o1", "o2"}));
}

TEST(SalesOrderListView, InvoiceTestOfOneRow) {
    struct Case {
        const char* name;
        SalesOrderViewRow row;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"open uninvoiced", {"open", 0, 100, 0, "SO-1", std::nullopt, "none"}, true},
        {"part invoiced", {"open", 0, 100, 30, "SO-1", std::nullopt, "none"}, true},
        {"fully invoiced", {"open", 0, 100, 100, "SO-1", std::nullopt, "none"}, false},
        {"zero total", {"open", 0, 0, 0, "SO-1", std::nullopt, "none"}, false},
        {"cancelled", {"cancelled", 0, 100, 0, "SO-1", std::nullopt, "none"}, false},
        {"till receipt by terms", {"open", 0, 50, 0, "SO-9", " pos RECEIPT ", "none"}, false},
        {"till receipt by number", {"open", 0, 50, 0, "pos-12", std::nullopt, "none"}, false},
        {"till credit sale can be invoiced", {"open", 0, 50, 0, "POS-12", "POS credit 7 days", "none"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canInvoiceSalesOrderRow(c.row), c.expected);
    }
}

TEST(SalesOrderListView, ViewFromQueryAnswersAsTheCore) {
    struct Case {
        nlohmann::json value;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"unpaid", "unpaid"},
        {"Unpaid", "all"},
        {nullptr, "all"},
        {7, "all"},
        {"backorders", "backorders"},
        {nlohmann::json::array({"recent"}), "all"},
        {"unfulfilled", "unfulfilled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(salesOrderListViewFromQuery(c.value), c.expected);
        EXPECT_EQ(salesOrderListViewFromQuery(c.value), core::domain_sales_order_list_view_from_query(c.value.dump()));
    }
}

}  // namespace
