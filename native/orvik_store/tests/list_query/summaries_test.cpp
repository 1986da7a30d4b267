#include "list_query/summaries.hpp"

#include <gtest/gtest.h>

#include <array>

#include <nlohmann/json.hpp>

#include "support/list_fixture.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/list_query/list_query.hpp"
#include "list_query/request.hpp"

namespace {

using namespace orvik_store;
using namespace orvik_store::test_support;
using list_query::query_list;
using nlohmann::json;

class ListSummariesTest : public ::testing::Test {
  protected:
    void SetUp() override { store = sample_store(); }

    json query(const std::string& text) { return query_list(*store, json::parse(text)); }

    std::unique_ptr<store::Store> store;
};

TEST_F(ListSummariesTest, FacetCountsLeaveTheirOwnFilterOut) {
    const json answer = query(R"({"list": "sales_orders", "filters": {"status": {"any": ["open"]},
        "channel": {"any": ["office"]}}, "want": {"rows": true, "total": true, "facets": ["status", "channel", "payment"]}})");
    EXPECT_EQ(answer["total"], 2);
    // Every status under the channel filter, not only the chosen one.
    EXPECT_EQ(answer["facets"]["status"], json::parse(R"({"cancelled": 1, "draft": 1, "fulfilled": 1, "open": 2})"));
    // Channels under the status filter.
    EXPECT_EQ(answer["facets"]["channel"], json::parse(R"({"office": 2})"));
    EXPECT_EQ(answer["facets"]["payment"], json::parse(R"({"paid": 1, "unpaid": 1})"));

    const json unfiltered = query(R"({"list": "sales_orders", "want": {"facets": ["rep"]}})");
    EXPECT_EQ(unfiltered["facets"], json::parse(R"({"rep": {"": 1, "Bo": 3, "Cy": 2}})"));
    EXPECT_FALSE(unfiltered.contains("rows"));
    EXPECT_FALSE(query(R"({"list": "sales_orders", "want": {"rows": true}})").contains("facets"));
}

TEST_F(ListSummariesTest, FacetCountsAreReusedForTheSameSelectionOnly) {
    const char* page_one = R"({"list": "sales_orders", "search": "so", "want": {"facets": ["status"]}})";
    const char* page_two =
        R"({"list": "sales_orders", "search": "so", "page": {"offset": 25}, "want": {"facets": ["status"]}})";
    const json first = query(page_one)["facets"];
    EXPECT_EQ(first, json::parse(R"({"status": {"cancelled": 1, "draft": 1, "fulfilled": 1, "open": 2}})"));
    EXPECT_EQ(store->list_computations(), 1u);
    EXPECT_EQ(query(page_two)["facets"], first);
    EXPECT_EQ(store->list_computations(), 1u);

    // Another search value is counted anew and replaces the entry.
    EXPECT_EQ(query(R"({"list": "sales_orders", "search": "ann", "want": {"facets": ["status"]}})")["facets"]["status"],
              json::parse(R"({"cancelled": 1, "fulfilled": 1, "open": 1})"));
    EXPECT_EQ(store->list_computations(), 2u);
    EXPECT_EQ(store->list_cache().count("sales_orders|facets|status"), 1u);

    // A change to the list's tables is seen once it is announced.
    query(page_one);
    EXPECT_EQ(store->list_computations(), 3u);
    store->connection().exec("UPDATE sales_orders SET status = 'open' WHERE id = 'o6'");
    EXPECT_EQ(query(page_one)["facets"], first);
    store->note_change("sales_orders");
    EXPECT_EQ(query(page_one)["facets"]["status"], json::parse(R"({"cancelled": 1, "fulfilled": 1, "open": 3})"));
    EXPECT_EQ(store->list_computations(), 4u);
}

TEST_F(ListSummariesTest, DistinctValuesAreCachedUntilTheListChanges) {
    const char* request = R"({"list": "sales_orders", "search": "ann", "want": {"distinct": ["rep"]}})";
    EXPECT_EQ(query(request)["distinct"], json::parse(R"({"rep": ["Bo", "Cy"]})"));
    EXPECT_EQ(store->list_computations(), 1u);
    EXPECT_EQ(query(request)["distinct"], json::parse(R"({"rep": ["Bo", "Cy"]})"));
    EXPECT_EQ(store->list_computations(), 1u);

    store->connection().exec("UPDATE sales_orders SET sales_rep = 'Al' WHERE id = 'o4'");
    // Not announced yet: the cached values stand.
    EXPECT_EQ(query(request)["distinct"], json::parse(R"({"rep": ["Bo", "Cy"]})"));
    store->note_change("sales_orders");
    EXPECT_EQ(query(request)["distinct"], json::parse(R"({"rep": ["Al", "Bo", "Cy"]})"));
    EXPECT_EQ(store->list_computations(), 2u);
    EXPECT_EQ(store->list_cache().count("sales_orders|distinct|rep"), 1u);

    // A table outside the list leaves the cache valid.
    store->note_change("products");
    query(request);
    EXPECT_EQ(store->list_computations(), 2u);
}

TEST_F(ListSummariesTest, DistinctOfAnEmptyColumnIsEmpty) {
    store->connection().exec("UPDATE sales_orders SET sales_rep = ''");
    EXPECT_EQ(query(R"({"list": "sales_orders", "want": {"distinct": ["rep"]}})")["distinct"]["rep"], json::array());
}

TEST_F(ListSummariesTest, ViewCountsIgnoreSearchAndFiltersAndDependOnParams) {
    const json plain = query(R"({"list": "sales_orders", "want": {"view_counts": true}})");
    EXPECT_EQ(plain["all"], 6);
    EXPECT_EQ(plain["view_counts"], json::parse(R"({"backorders": 0, "mine": 0, "unfulfilled": 2, "uninvoiced": 2,
                                                    "unpaid": 1})"));
    EXPECT_EQ(store->list_computations(), 1u);

    const json narrowed = query(R"({"list": "sales_orders", "search": "cy", "view": "unpaid",
        "filters": {"status": {"any": ["draft"]}}, "want": {"view_counts": true}})");
    EXPECT_EQ(narrowed["all"], plain["all"]);
    EXPECT_EQ(narrowed["view_counts"], plain["view_counts"]);
    EXPECT_EQ(store->list_computations(), 1u);  // same params, same generation: cached

    const json mine =
        query(R"({"list": "sales_orders", "params": {"me": "u1", "backorders": "[\"o1\", \"o2\", \"zz\"]"},
        "want": {"view_counts": true}})");
    EXPECT_EQ(mine["view_counts"]["mine"], 3);
    EXPECT_EQ(mine["view_counts"]["backorders"], 2);
    EXPECT_EQ(store->list_computations(), 2u);
    EXPECT_EQ(store->list_cache().count("sales_orders|views|{}"), 1u);
    EXPECT_EQ(store->list_cache().count(R"(sales_orders|views|{"backorders":"[\"o1\", \"o2\", \"zz\"]","me":"u1"})"),
              1u);

    store->note_change("customer_payments");
    query(R"({"list": "sales_orders", "want": {"view_counts": true}})");
    EXPECT_EQ(store->list_computations(), 3u);
}

TEST_F(ListSummariesTest, FacetsFollowTheViewSearchAndOtherFilters) {
    struct Case {
        const char* request;
        const char* facets;
    };
    const Case cases[] = {
        {R"({"list": "sales_orders", "view": "unfulfilled", "want": {"facets": ["status", "rep"]}})",
         R"({"rep": {"Bo": 1, "Cy": 1}, "status": {"open": 2}})"},
        {R"({"list": "sales_orders", "search": "ann", "want": {"facets": ["rep"]}})", R"({"rep": {"Bo": 2, "Cy": 1}})"},
        {R"({"list": "sales_orders", "filters": {"rep": {"any": ["Bo"]}}, "want": {"facets": ["rep", "status"]}})",
         R"({"rep": {"": 1, "Bo": 3, "Cy": 2}, "status": {"draft": 1, "fulfilled": 1, "open": 1}})"},
        {R"({"list": "sales_orders", "filters": {"at": {"from": "2024-05-02T00:00"}}, "want": {"facets": ["rep"]}})",
         R"({"rep": {"": 1, "Bo": 2, "Cy": 1}})"},
    };
    for (const Case& c : cases) EXPECT_EQ(query(c.request)["facets"], json::parse(c.facets)) << c.request;
}

TEST_F(ListSummariesTest, SummariesIgnoreTheSelectionEvenWhenComputedFirst) {
    // Nothing cached yet: the first computation itself must leave the view,
    // the search and the filters out.
    const json narrowed = query(R"({"list": "sales_orders", "search": "cy", "view": "unpaid",
        "filters": {"rep": {"any": ["Bo"]}, "status": {"any": ["draft"]}},
        "want": {"view_counts": true, "distinct": ["rep"]}})");
    EXPECT_EQ(narrowed["all"], 6);
    EXPECT_EQ(narrowed["view_counts"], json::parse(R"({"backorders": 0, "mine": 0, "unfulfilled": 2, "uninvoiced": 2,
                                                       "unpaid": 1})"));
    EXPECT_EQ(narrowed["distinct"], json::parse(R"({"rep": ["Bo", "Cy"]})"));
    EXPECT_EQ(store->list_computations(), 2u);
}

namespace probe {

using namespace orvik_store::list_query;

constexpr std::array<std::string_view, 1> kTables{"sales_orders"};
constexpr std::array<OptionDef, 3> kOptions{{
    {"suffixed", R"(t."sales_rep" || {p:suffix})"},
    {"not_bo", R"(NULLIF(t."sales_rep", 'Bo'))"},
    {"length", R"(length(t."sales_rep"))"},
}};
const ListDefinition kDefinition{"probe_orders",
                                 "sales_orders",
                                 kTables,
                                 {},
                                 R"(t."id")",
                                 "t.rowid",
                                 {},
                                 {},
                                 R"(t."number")",
                                 {},
                                 {},
                                 {},
                                 kOptions,
                                 std::nullopt,
                                 std::nullopt,
                                 std::nullopt};

}  // namespace probe

TEST_F(ListSummariesTest, DistinctBindsTheExpressionAtBothPlaces) {
    list_query::Request request;
    request.definition = &probe::kDefinition;
    request.context = list_query::Context{"+0 minutes", "c1", std::make_shared<const json>(json{{"suffix", "!"}})};
    for (const auto& option : probe::kOptions) request.want.distinct.push_back(&option);
    json answer = json::object();
    list_query::distinct(*store, request, 1, answer);
    // Live rows of c1 have the reps Bo, Cy, Bo, "", Cy, Bo; null and empty values are left out.
    EXPECT_EQ(answer["distinct"],
              json::parse(R"({"length": [0, 2], "not_bo": ["Cy"], "suffixed": ["!", "Bo!", "Cy!"]})"));
    EXPECT_EQ(store->list_computations(), 3u);
    EXPECT_EQ(store->list_cache().count("probe_orders|distinct|suffixed"), 1u);
}

TEST_F(ListSummariesTest, ViewCountsOfARequestWithoutParamsObject) {
    list_query::Request request = list_query::parse(*store, json::parse(R"({"list": "sales_orders"})"));
    request.context.params = nullptr;
    json answer = json::object();
    list_query::view_counts(*store, request, 1, answer);
    EXPECT_EQ(answer["all"], 6);
    EXPECT_EQ(answer["view_counts"]["mine"], 0);
    EXPECT_EQ(store->list_cache().count("sales_orders|views|{}"), 1u);
}

TEST_F(ListSummariesTest, AFailingSummaryKeepsEarlierCacheEntries) {
    // A text amount makes orvik_so_balance fail the facet statement.
    store->connection().exec("UPDATE sales_orders SET paid = 'x' WHERE id = 'o1'");
    EXPECT_THROW(query(R"({"list": "sales_orders", "want": {"view_counts": true, "distinct": ["rep"],
        "facets": ["payment"]}})"),
                 store::StoreError);
    EXPECT_EQ(store->list_cache().count("sales_orders|views|{}"), 1u);
    EXPECT_EQ(store->list_cache().count("sales_orders|distinct|rep"), 0u);
}

}  // namespace
