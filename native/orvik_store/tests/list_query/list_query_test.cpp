#include "orvik_store/list_query/list_query.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "support/list_fixture.hpp"
#include "orvik_store/store/error.hpp"
#include "schema/lookup_indexes.hpp"

namespace {

using namespace orvik_store;
using namespace orvik_store::test_support;
using list_query::query_list;
using nlohmann::json;
using V = std::vector<std::string>;

class ListQueryTest : public ::testing::Test {
  protected:
    void SetUp() override { store = sample_store(); }

    json query(const std::string& text) { return query_list(*store, json::parse(text)); }

    std::string refusal(const std::string& text) {
        try {
            query(text);
        } catch (const store::StoreError& e) {
            EXPECT_EQ(e.kind(), store::StoreError::Kind::ListQuery);
            return e.what();
        }
        return "(answered)";
    }

    std::unique_ptr<store::Store> store;
};

TEST_F(ListQueryTest, DefaultRequestAnswersAPageAndTheCount) {
    const json answer = query(R"({"list": "sales_orders", "token": {"n": 1}})");
    EXPECT_EQ(answer["token"], json::parse(R"({"n": 1})"));
    EXPECT_EQ(answer["generation"], 0);
    EXPECT_EQ(ids_of(answer["rows"]), (V{"o1", "o2", "o3", "o4", "o5", "o6"}));
    EXPECT_EQ(answer["paged_by"], "keyset");
    EXPECT_EQ(answer["offset"], 0);
    EXPECT_EQ(answer["total"], 6);
    EXPECT_EQ(answer["slots"], 6);
    EXPECT_FALSE(answer.contains("totals"));
    EXPECT_FALSE(answer.contains("groups"));
    EXPECT_EQ(answer["keys"], json::parse("[null, null, null, null, null, null]"));
    EXPECT_EQ(answer["stubs"], json::parse("[false, false, false, false, false, false]"));
    // The third row: a refunded order at the till-less office.
    EXPECT_EQ(answer["facts"][2], json::parse(R"({"balance": 0.0, "channel": "office", "payment": "partRefunded",
                                                  "refunded": 30.0})"));
    EXPECT_EQ(answer["facts"][3]["channel"], "till");
    EXPECT_EQ(answer["facts"][4]["payment"], "none");
    EXPECT_EQ(answer["facts"][0]["payment"], "unpaid");
    EXPECT_EQ(answer["facts"][1]["payment"], "paid");
    EXPECT_EQ(answer["rows"][0]["total"], 100.0);
    EXPECT_EQ(answer["first_cursor"], json::parse(R"([1])"));
    EXPECT_EQ(answer.value("generation", -1), 0);

    store->note_change("customer_payments");
    store->note_change("sales_orders");
    store->note_change("products");
    EXPECT_EQ(query(R"({"list": "sales_orders", "want": {}})")["generation"], 2);
}

TEST_F(ListQueryTest, KeysetPagesForwardAndBack) {
    const json first =
        query(R"({"list": "sales_orders", "sort": {"field": "at", "direction": "desc"}, "page": {"size": 2}})");
    EXPECT_EQ(ids_of(first["rows"]), (V{"o6", "o5"}));
    EXPECT_EQ(first["paged_by"], "keyset");
    EXPECT_EQ(first["offset"], 0);
    EXPECT_EQ(first["last_cursor"], json::parse(R"(["2024-05-03", "2024-05-03T09:00:00.000Z", "o5"])"));

    json next =
        json::parse(R"({"list": "sales_orders", "sort": {"field": "at", "direction": "desc"}, "page": {"size": 2}})");
    next["page"]["after"] = first["last_cursor"];
    const json second = query_list(*store, next);
    EXPECT_EQ(ids_of(second["rows"]), (V{"o4", "o3"}));
    // A cursor page has no OFFSET: the echoed offset skips nothing.
    next["page"]["offset"] = 4;
    const json second_with_offset = query_list(*store, next);
    EXPECT_EQ(ids_of(second_with_offset["rows"]), (V{"o4", "o3"}));
    EXPECT_EQ(second_with_offset["offset"], 4);

    json back =
        json::parse(R"({"list": "sales_orders", "sort": {"field": "at", "direction": "desc"}, "page": {"size": 2}})");
    back["page"]["before"] = second["first_cursor"];
    const json again = query_list(*store, back);
    EXPECT_EQ(ids_of(again["rows"]), (V{"o6", "o5"}));
    EXPECT_EQ(again["first_cursor"], first["first_cursor"]);
    EXPECT_EQ(again["last_cursor"], first["last_cursor"]);

    // The offset applies only without a cursor.
    const json offset = query(R"({"list": "sales_orders", "sort": {"field": "at"}, "page": {"size": 2, "offset": 4}})");
    EXPECT_EQ(ids_of(offset["rows"]), (V{"o5", "o6"}));
    EXPECT_EQ(offset["offset"], 4);

    const json none = query(R"({"list": "sales_orders", "page": {"size": 0}})");
    EXPECT_EQ(none["rows"], json::array());
    EXPECT_EQ(none["first_cursor"], json());
    EXPECT_EQ(none["total"], 6);
}

TEST_F(ListQueryTest, EverySortPagesByKeysetInBothDirections) {
    struct Case {
        const char* sort;
        V ascending;
    };
    const Case cases[] = {
        {"at", {"o1", "o2", "o3", "o4", "o5", "o6"}},
        {"number", {"o4", "o1", "o2", "o3", "o5", "o6"}},  // pos-4 before so-1
        {"customer", {"o1", "o3", "o5", "o2", "o6", "o4"}},
        {"rep", {"o4", "o1", "o3", "o6", "o2", "o5"}},
        {"status", {"o5", "o3", "o4", "o6", "o1", "o2"}},
        {"payment", {"o5", "o2", "o4", "o6", "o3", "o1"}},  // none, paid, partRefunded, unpaid
        {"paid", {"o1", "o5", "o6", "o4", "o2", "o3"}},     // o3 paid 80 less its refund of 30
        {"balance", {"o2", "o3", "o4", "o5", "o6", "o1"}},
        {"total", {"o6", "o5", "o4", "o2", "o3", "o1"}},
    };
    for (const Case& c : cases) {
        for (const bool descending : {false, true}) {
            V expected = c.ascending;
            if (descending) std::reverse(expected.begin(), expected.end());
            json request = {{"list", "sales_orders"},
                            {"sort", {{"field", c.sort}, {"direction", descending ? "desc" : "asc"}}},
                            {"page", {{"size", 2}}}};
            const std::string label = std::string(c.sort) + (descending ? " desc" : " asc");
            EXPECT_EQ(ids_of(query_list(*store, request)["rows"]), V(expected.begin(), expected.begin() + 2)) << label;

            // Walk forward by the last cursor, then back by the first.
            V walked;
            std::vector<json> first_cursors;
            json page = query_list(*store, request);
            while (!page["rows"].empty()) {
                for (const auto& id : ids_of(page["rows"])) walked.push_back(id);
                first_cursors.push_back(page["first_cursor"]);
                request["page"]["after"] = page["last_cursor"];
                page = query_list(*store, request);
            }
            EXPECT_EQ(walked, expected) << label;
            ASSERT_EQ(first_cursors.size(), 3u) << label;
            request["page"].erase("after");
            request["page"]["before"] = first_cursors[2];
            EXPECT_EQ(ids_of(query_list(*store, request)["rows"]), V(expected.begin() + 2, expected.begin() + 4))
                << label;
        }
    }
}

// Whatever the sort, grouping, search and filters, the page, the counts, the
// group summaries and the neighbours of each row tell the same list.
TEST_F(ListQueryTest, PagesCountsGroupsAndNeighboursAgree) {
    const json sorts[] = {
        json(), json::parse(R"({"field": "at"})"), json::parse(R"({"field": "number", "direction": "desc"})"),
        json::parse(R"({"field": "payment", "direction": "desc"})"), json::parse(R"({"field": "total"})")};
    const json groupings[] = {json(), "day", "customer", "rep"};
    const json searches[] = {json(), "so"};
    const json filters[] = {json(), json::parse(R"({"payment": {"any": ["paid", "partRefunded", "unpaid"]}})")};
    for (const json& sort : sorts) {
        for (const json& group_by : groupings) {
            for (const json& search : searches) {
                for (const json& filter : filters) {
                    json request = {{"list", "sales_orders"},
                                    {"sort", sort},
                                    {"group_by", group_by},
                                    {"search", search},
                                    {"filters", filter},
                                    {"page", {{"size", 1000}}},
                                    {"want", {{"rows", true}, {"total", true}, {"totals", true}, {"groups", true}}}};
                    const std::string label = request.dump();
                    const json answer = query_list(*store, request);
                    const V ids = ids_of(answer["rows"]);
                    EXPECT_EQ(answer["total"], ids.size()) << label;
                    EXPECT_EQ(answer["slots"], ids.size()) << label;
                    if (!group_by.is_null()) {
                        std::int64_t counted = 0;
                        double summed = 0;
                        for (const json& group : answer["groups"]) {
                            counted += group["count"].get<std::int64_t>();
                            summed += group["subtotals"]["total"].get<double>();
                        }
                        EXPECT_EQ(counted, answer["total"].get<std::int64_t>()) << label;
                        EXPECT_DOUBLE_EQ(summed, answer["totals"]["total"].get<double>()) << label;
                    }
                    if (answer["paged_by"] == "offset") {
                        // Pages of two at growing offsets make up the same list.
                        V paged;
                        json ask = request;
                        ask["page"]["size"] = 2;
                        for (std::size_t offset = 0; offset < ids.size() + 2; offset += 2) {
                            ask["page"]["offset"] = offset;
                            for (const auto& id : ids_of(query_list(*store, ask)["rows"])) paged.push_back(id);
                        }
                        EXPECT_EQ(paged, ids) << label;
                    }
                    for (std::size_t i = 0; i < ids.size(); ++i) {
                        json ask = request;
                        ask["neighbours_of"] = ids[i];
                        const json n = query_list(*store, ask);
                        EXPECT_EQ(n["position"], i + 1) << label << " " << ids[i];
                        EXPECT_EQ(n["count"], ids.size()) << label;
                        EXPECT_EQ(n["previous"], i == 0 ? json() : json(ids[i - 1])) << label << " " << ids[i];
                        EXPECT_EQ(n["next"], i + 1 == ids.size() ? json() : json(ids[i + 1])) << label << " " << ids[i];
                    }
                    if (!group_by.is_null() && !ids.empty()) {
                        // Collapsing the first group leaves its first row, marked.
                        request["collapsed"] = json::array({answer["keys"][0]});
                        const json collapsed = query_list(*store, request);
                        EXPECT_EQ(collapsed["slots"], collapsed["rows"].size()) << label;
                        EXPECT_EQ(collapsed["total"], ids.size()) << label;
                        ASSERT_FALSE(collapsed["rows"].empty()) << label;
                        EXPECT_EQ(collapsed["rows"][0]["id"], ids[0]) << label;
                        EXPECT_EQ(collapsed["stubs"][0], true) << label;
                    }
                }
            }
        }
    }
}

TEST_F(ListQueryTest, CursorsMustMatchTheSort) {
    EXPECT_EQ(refusal(R"({"list": "sales_orders", "sort": {"field": "number"}, "page": {"after": ["so-1", "SO-1"]}})"),
              "list query: the cursor does not match the sort");
    EXPECT_EQ(refusal(R"({"list": "sales_orders", "page": {"after": [1, 2]}})"),
              "list query: the cursor does not match the sort");
    EXPECT_EQ(refusal(R"({"list": "sales_orders", "page": {"before": [[1]]}})"),
              "list query: a cursor holds plain values");
    EXPECT_EQ(refusal(R"({"list": "sales_orders", "page": {"after": [{"a": 1}]}})"),
              "list query: a cursor holds plain values");
    // Plain values of every kind bind.
    EXPECT_EQ(ids_of(query(R"({"list": "sales_orders", "page": {"after": [2]}})")["rows"]),
              (V{"o3", "o4", "o5", "o6"}));
    EXPECT_EQ(query(R"({"list": "sales_orders", "page": {"after": [true]}})")["rows"].size(), 5u);
    EXPECT_EQ(query(R"({"list": "sales_orders", "page": {"after": [null]}})")["rows"].size(), 0u);
    EXPECT_EQ(query(R"({"list": "sales_orders", "page": {"after": [18446744073709551615]}})")["rows"].size(), 0u);
}

TEST_F(ListQueryTest, IdsModeIgnoresViewSearchAndFilters) {
    const json answer = query(R"({"list": "sales_orders", "ids": ["o1", "zz", "o7", "x1"], "neighbours_of": 42,
        "search": "nothing like this", "filters": {"status": {"any": ["draft"]}}, "view": "unpaid"})");
    EXPECT_EQ(ids_of(answer["rows"]), (V{"o1"}));
    EXPECT_EQ(answer["facts"].size(), 1u);
    EXPECT_FALSE(answer.contains("total"));
    EXPECT_FALSE(answer.contains("keys"));
    EXPECT_EQ(query(R"({"list": "sales_orders", "ids": []})")["rows"], json::array());
}

TEST_F(ListQueryTest, NeighboursOfOneRow) {
    EXPECT_EQ(refusal(R"({"list": "sales_orders", "neighbours_of": 42})"), "list query: neighbours_of must be an id");
    EXPECT_EQ(query(R"({"list": "sales_orders", "neighbours_of": null})")["rows"].size(), 6u);

    struct Case {
        const char* request;
        const char* expected;
    };
    const Case cases[] = {
        // Plain path.
        {R"({"list": "sales_orders", "sort": {"field": "at"}, "neighbours_of": "o3"})",
         R"({"count": 6, "next": "o4", "position": 3, "previous": "o2"})"},
        {R"({"list": "sales_orders", "sort": {"field": "at", "direction": "desc"}, "neighbours_of": "o3"})",
         R"({"count": 6, "next": "o2", "position": 4, "previous": "o4"})"},
        {R"({"list": "sales_orders", "sort": {"field": "at"}, "neighbours_of": "o1"})",
         R"({"count": 6, "next": "o2", "position": 1, "previous": null})"},
        {R"({"list": "sales_orders", "neighbours_of": "o6"})",
         R"({"count": 6, "next": null, "position": 6, "previous": "o5"})"},
        // Window path: a search, or a grouping the sort does not keep together.
        {R"({"list": "sales_orders", "sort": {"field": "at"}, "search": "so-", "neighbours_of": "o3"})",
         R"({"count": 5, "next": "o5", "position": 3, "previous": "o2"})"},
        {R"({"list": "sales_orders", "group_by": "customer", "neighbours_of": "o3"})",
         R"({"count": 6, "next": "o5", "position": 2, "previous": "o1"})"},
        // Outside the list.
        {R"({"list": "sales_orders", "view": "unfulfilled", "neighbours_of": "o3"})",
         R"({"count": null, "next": null, "position": null, "previous": null})"},
        {R"({"list": "sales_orders", "search": "so", "neighbours_of": "o7"})",
         R"({"count": null, "next": null, "position": null, "previous": null})"},
    };
    for (const Case& c : cases) {
        json answer = query(c.request);
        answer.erase("token");
        answer.erase("generation");
        EXPECT_EQ(answer, json::parse(c.expected)) << c.request;
    }
}

TEST_F(ListQueryTest, GroupedPageCollapsesGroups) {
    const json answer = query(R"({"list": "sales_orders", "group_by": "customer", "collapsed": ["Ann"],
        "want": {"rows": true, "total": true, "groups": true}})");
    EXPECT_EQ(answer["paged_by"], "offset");
    EXPECT_FALSE(answer.contains("first_cursor"));
    EXPECT_EQ(ids_of(answer["rows"]), (V{"o1", "o2", "o6", "o4"}));
    EXPECT_EQ(answer["stubs"], json::parse("[true, false, false, false]"));
    EXPECT_EQ(answer["keys"], json::parse(R"(["Ann", "Ben", "Ben", "Cid"])"));
    EXPECT_EQ(answer["total"], 6);
    EXPECT_EQ(answer["slots"], 4);
    EXPECT_EQ(answer["groups"], json::parse(R"([
        {"key": "Ann", "count": 3, "subtotals": {"balance": 100.0, "paid": 50.0, "total": 170.0}},
        {"key": "Ben", "count": 2, "subtotals": {"balance": 0.0, "paid": 50.0, "total": 60.0}},
        {"key": "Cid", "count": 1, "subtotals": {"balance": 0.0, "paid": 30.0, "total": 30.0}}])"));

    const json second = query(R"({"list": "sales_orders", "group_by": "customer", "page": {"size": 2, "offset": 2}})");
    EXPECT_EQ(ids_of(second["rows"]), (V{"o5", "o2"}));
    EXPECT_EQ(second["offset"], 2);
}

TEST_F(ListQueryTest, GroupingKeptTogetherBySortPagesByKeyset) {
    const json answer = query(R"({"list": "sales_orders", "group_by": "day", "sort": {"field": "at"},
        "want": {"rows": true, "groups": true}})");
    EXPECT_EQ(answer["paged_by"], "keyset");
    EXPECT_EQ(answer["keys"],
              json::parse(R"(["2024-05-01", "2024-05-01", "2024-05-02", "2024-05-02", "2024-05-03", "2024-05-03"])"));
    EXPECT_EQ(answer["groups"].size(), 3u);
    EXPECT_EQ(answer["groups"][1]["count"], 2);
    EXPECT_FALSE(answer.contains("total"));

    EXPECT_FALSE(query(R"({"list": "sales_orders", "group_by": "day", "want": {"groups": true}})").contains("groups"));
    EXPECT_EQ(query(R"({"list": "sales_orders", "want": {"rows": true, "groups": true}})")["groups"], json::array());
}

TEST_F(ListQueryTest, TotalsSubtractRefundsWithOrWithoutTheJoin) {
    const json gross_path = query(R"({"list": "sales_orders", "want": {"totals": true}})");
    EXPECT_EQ(gross_path["totals"], json::parse(R"({"balance": 100.0, "paid": 130.0, "total": 260.0})"));
    EXPECT_EQ(gross_path["total"], 6);
    EXPECT_FALSE(gross_path.contains("rows"));

    const json net_path = query(R"({"list": "sales_orders", "want": {"totals": true},
        "filters": {"payment": {"any": ["none", "refunded", "partRefunded", "paid", "part", "unpaid"]}}})");
    EXPECT_EQ(net_path["totals"], gross_path["totals"]);
    EXPECT_EQ(net_path["total"], 6);

    const json refunded_only = query(R"({"list": "sales_orders", "want": {"totals": true, "total": true},
        "filters": {"customer": {"contains": "ann"}, "status": {"any": ["fulfilled"]}}})");
    EXPECT_EQ(refunded_only["totals"], json::parse(R"({"balance": 0.0, "paid": 50.0, "total": 50.0})"));
    EXPECT_EQ(refunded_only["total"], 1);
}

TEST_F(ListQueryTest, PageRowsCarryTheirOwnRefundsWhereverTheOthersAre) {
    // o3 refunded twice (35), o4 and o6 once; o5's refund is voided.
    add_payment(*store, "p6", "o3", -5);
    add_payment(*store, "p7", "o4", -10);
    add_payment(*store, "p8", "o6", -10);
    add_payment(*store, "p9", "o5", -4, "voided");
    struct Case {
        const char* request;
        V ids;
        std::vector<double> refunded;
        V payment;
    };
    const Case cases[] = {
        {R"({"page": {"size": 2}})", {"o1", "o2"}, {0, 0}, {"unpaid", "paid"}},
        {R"({"page": {"size": 2, "offset": 2}})", {"o3", "o4"}, {35, 10}, {"partRefunded", "partRefunded"}},
        {R"({"sort": {"field": "number"}, "page": {"size": 3}})",
         {"o4", "o1", "o2"},
         {10, 0, 0},
         {"partRefunded", "unpaid", "paid"}},
        {R"({"sort": {"field": "number"}, "page": {"size": 2, "before": ["so-5", "SO-5", "o5"]}})",
         {"o2", "o3"},
         {0, 35},
         {"paid", "partRefunded"}},
        {R"({"sort": {"field": "at", "direction": "desc"}, "page": {"size": 2, "after": ["2024-05-03",
            "2024-05-03T09:00:00.000Z", "o5"]}})",
         {"o4", "o3"},
         {10, 35},
         {"partRefunded", "partRefunded"}},
        {R"({"group_by": "customer", "page": {"size": 4, "offset": 1}})",
         {"o3", "o5", "o2", "o6"},
         {35, 0, 0, 10},
         {"partRefunded", "none", "paid", "refunded"}},
        // The refund decides the order here, so the whole list is joined.
        {R"({"sort": {"field": "paid", "direction": "desc"}, "page": {"size": 3}})",
         {"o2", "o3", "o4"},
         {0, 35, 10},
         {"paid", "partRefunded", "partRefunded"}},
        {R"({"filters": {"payment": {"any": ["refunded", "partRefunded"]}}, "page": {"size": 2, "offset": 1}})",
         {"o4", "o6"},
         {10, 10},
         {"partRefunded", "refunded"}},
    };
    for (const Case& c : cases) {
        json request = json::parse(c.request);
        request["list"] = "sales_orders";
        const json answer = query_list(*store, request);
        EXPECT_EQ(ids_of(answer["rows"]), c.ids) << c.request;
        std::vector<double> refunded;
        V payment;
        for (const json& facts : answer["facts"]) {
            refunded.push_back(facts["refunded"].get<double>());
            payment.push_back(facts["payment"].get<std::string>());
        }
        EXPECT_EQ(refunded, c.refunded) << c.request;
        EXPECT_EQ(payment, c.payment) << c.request;
    }
}

TEST_F(ListQueryTest, FiltersViewsAndSearchNarrowTheList) {
    struct Case {
        const char* request;
        V ids;
    };
    const Case cases[] = {
        {R"({"list": "sales_orders", "filters": {"status": {"any": ["fulfilled"]}}})", {"o3", "o4"}},
        {R"({"list": "sales_orders", "filters": {"channel": {"any": ["till"]}}})", {"o4"}},
        {R"({"list": "sales_orders", "filters": {"payment": {"any": ["paid"]}}})", {"o2", "o4", "o6"}},
        {R"({"list": "sales_orders", "filters": {"amount": {"min": 30, "max": 80}}})", {"o2", "o3", "o4"}},
        {R"({"list": "sales_orders", "filters": {"at": {"from": "2024-05-01T09:30", "to": "2024-05-02T12:00"}}})",
         {"o2", "o3"}},
        {R"({"list": "sales_orders", "filters": {"rep": {"any": ["Cy"]}}})", {"o2", "o5"}},
        {R"({"list": "sales_orders", "filters": {"customer": {"contains": "EN"}}})", {"o2", "o6"}},
        {R"({"list": "sales_orders", "filters": {"time": {"from": 600, "to": 660}}})", {"o2", "o6"}},
        {R"({"list": "sales_orders", "filters": {"time": {"from": 600, "to": 660}}, "utc_offset_minutes": 60})",
         {"o1", "o2", "o5"}},
        {R"({"list": "sales_orders", "view": "unpaid"})", {"o1"}},
        {R"({"list": "sales_orders", "view": "unfulfilled"})", {"o1", "o2"}},
        {R"({"list": "sales_orders", "view": "uninvoiced"})", {"o1", "o2"}},
        {R"({"list": "sales_orders", "search": "complete"})", {"o3", "o4"}},
        {R"({"list": "sales_orders", "search": "SO-5 ann cancelled"})", {"o5"}},
        {R"({"list": "sales_orders", "view": "mine", "params": {"me": "u2"}})", {"o2", "o5"}},
        {R"({"list": "sales_orders", "view": "mine"})", {}},
        {R"({"list": "sales_orders", "view": "backorders", "params": {"backorders": "[\"o5\", \"o6\", \"x1\"]"}})",
         {"o5", "o6"}},
        {R"({"list": "sales_orders", "search": " CY "})", {"o2", "o5"}},
        {R"({"list": "sales_orders", "search": "pos-"})", {"o4"}},
        {R"({"list": "order_payments", "view": "of_documents", "params": {"documents": "[\"o3\"]"}})", {"p1", "p2"}},
        {R"({"list": "order_payments", "search": "pay-p3"})", {"p3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ids_of(query(c.request)["rows"]), c.ids) << c.request;
}

TEST_F(ListQueryTest, EmptyListAnswersEmpty) {
    const json answer = query(R"({"list": "sales_orders", "search": "no such order"})");
    EXPECT_EQ(answer["rows"], json::array());
    EXPECT_EQ(answer["first_cursor"], json());
    EXPECT_EQ(answer["last_cursor"], json());
    EXPECT_EQ(answer["total"], 0);
    EXPECT_EQ(answer["slots"], 0);
}

TEST_F(ListQueryTest, RequestTextNeverChangesTheStatement) {
    // Hostile values are bound, so they select nothing and break nothing.
    const char* hostile = R"(x' OR 1=1; DROP TABLE sales_orders; --)";
    json request = json::parse(R"({"list": "sales_orders", "want": {"rows": true, "total": true, "facets": ["rep"]}})");
    request["search"] = hostile;
    request["filters"]["rep"]["any"] = json::array({hostile});
    request["params"]["me"] = hostile;
    request["view"] = "mine";
    const json answer = query_list(*store, request);
    EXPECT_EQ(answer["total"], 0);
    EXPECT_EQ(store->connection().query_int("SELECT COUNT(*) FROM sales_orders"), 8);
    EXPECT_EQ(refusal(R"({"list": "sales_orders", "sort": {"field": "t.\"id\"; --"}})"),
              "list query: sales_orders has no sort t.\"id\"; --");
}

TEST_F(ListQueryTest, ExplainShowsTheIndexedCompanyTestOnlyWithoutSearch) {
    schema::create_lookup_indexes(store->connection());
    const auto uses_company_index = [](const std::vector<std::string>& lines) {
        for (const auto& line : lines)
            if (line.starts_with("SEARCH t ") && line.find("company_id=?") != std::string::npos) return true;
        return false;
    };
    const auto plain =
        list_query::explain_page(*store, json::parse(R"({"list": "sales_orders", "sort": {"field": "at"}})"));
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(uses_company_index(plain));
    const auto searched = list_query::explain_page(
        *store, json::parse(R"({"list": "sales_orders", "sort": {"field": "at"}, "search": "a"})"));
    EXPECT_FALSE(uses_company_index(searched));
    const auto count = list_query::explain_count(*store, json::parse(R"({"list": "sales_orders"})"));
    ASSERT_FALSE(count.empty());
    EXPECT_THROW(list_query::explain_count(*store, json::parse(R"({"list": "nope"})")), store::StoreError);
}

}  // namespace
