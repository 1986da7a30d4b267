#include "list_query/search_plan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "orvik_store/list_query/list_query.hpp"
#include "orvik_store/list_query/sales_order_search.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "support/list_fixture.hpp"

namespace {

using namespace orvik_store;
using namespace orvik_store::test_support;
using nlohmann::json;

// The answer, or the refusal as text, so both plans can be compared whole.
json answer_of(store::Store& store, const json& request, list_query::Plan plan) {
    try {
        return list_query::query_list(store, request, plan);
    } catch (const store::StoreError& e) {
        return json{{"refused", e.what()}};
    }
}

// Texts made of few letters, digits, spaces and the characters LIKE and SQL
// treat specially, so that random needles often match, and often only across
// the columns the search joins.
std::string random_text(std::mt19937& random, std::size_t longest) {
    static const std::string kAlphabet = "aAbB12 -%_'\"\\";
    std::string out;
    const std::size_t size = random() % (longest + 1);
    for (std::size_t i = 0; i < size; ++i) out.push_back(kAlphabet[random() % kAlphabet.size()]);
    return out;
}

// Orders of two companies, some deleted, with refunds, on a workspace that
// then sees updates and deletes, so the index is what its triggers made it.
std::unique_ptr<store::Store> random_workspace(std::mt19937& random) {
    auto store = store::Store::open_memory("c1");
    const char* statuses[] = {"open", "complete", "fulfilled", "draft", "cancelled", "void"};
    const char* reps[] = {"Bo", "Cy", "", "A_b"};
    std::vector<std::string> texts;
    for (int i = 0; i < 120; ++i) {
        texts.push_back(random_text(random, 6));
        texts.push_back(random_text(random, 6));
        const std::string id = "o" + std::to_string(i);
        const std::string number = (random() % 4 == 0 ? "POS-" : "SO-") + random_text(random, 3);
        const std::string date = "2024-05-0" + std::to_string(1 + random() % 3);
        const std::string created = date + "T" + std::to_string(10 + random() % 3) + ":00:00.000Z";
        const Order order{id.c_str(),
                          number.c_str(),
                          texts[texts.size() - 2].c_str(),
                          statuses[random() % 6],
                          date.c_str(),
                          created.c_str(),
                          static_cast<double>(random() % 5 * 10),
                          static_cast<double>(random() % 3 * 10),
                          reps[random() % 4],
                          random() % 2 == 0 ? "u1" : "u2",
                          random() % 8 == 0 ? "c2" : "c1",
                          random() % 5 == 0 ? "POS receipt" : ""};
        add_order(*store, order);
        auto reference = store->connection().prepare("UPDATE sales_orders SET customer_reference = ?1 WHERE id = ?2");
        reference.bind(1, texts.back()).bind(2, id);
        reference.execute();
        if (random() % 4 == 0)
            add_payment(*store, ("p" + std::to_string(i)).c_str(), id.c_str(), -static_cast<double>(random() % 20));
    }
    store->connection().exec(
        "UPDATE sales_orders SET deleted_at = '2024-05-04T00:00:00.000Z' WHERE rowid % 11 = 0;"
        "UPDATE sales_orders SET customer = customer || 'b1' WHERE rowid % 7 = 0;"
        "DELETE FROM sales_orders WHERE rowid % 13 = 0");
    return store;
}

json random_request(std::mt19937& random) {
    static const std::vector<std::string> kViews = {"", "unfulfilled", "uninvoiced", "unpaid", "mine"};
    static const std::vector<std::string> kStatuses = {"open", "fulfilled", "draft", "cancelled", "complete"};
    static const std::vector<std::string> kSorts = {"", "at", "number", "customer", "payment", "total"};
    static const std::vector<std::string> kGroupings = {"", "", "day", "customer"};
    static const std::vector<std::string> kNeedles = {"a",   "1",   "ab",  "a%",  "a_",  "%_",  "'b",  "b1",  "so-",
                                                      "a 1", "b a", "ab1", "-a_", "\"a", "'\\", "bbb", "pos", "open"};
    json request = {{"list", "sales_orders"}, {"params", {{"me", "u1"}}}, {"page", {{"size", 1 + random() % 8}}}};
    const std::string& view = kViews[random() % kViews.size()];
    if (!view.empty()) request["view"] = view;
    // Needles of 0 to 6 characters: fixed ones that often match, random ones.
    if (random() % 4 != 0) {
        std::string needle = random() % 2 == 0 ? kNeedles[random() % kNeedles.size()] : random_text(random, 6);
        if (random() % 5 == 0) needle = " " + needle + " ";
        request["search"] = needle;
    }
    if (random() % 2 == 0) request["filters"]["status"]["any"] = json::array({kStatuses[random() % 5]});
    if (random() % 4 == 0) request["filters"]["payment"]["any"] = json::array({"paid", "partRefunded", "unpaid"});
    if (random() % 5 == 0) request["filters"]["at"]["from"] = "2024-05-02T00:00";
    const std::string& sort = kSorts[random() % kSorts.size()];
    if (!sort.empty()) request["sort"] = {{"field", sort}, {"direction", random() % 2 == 0 ? "asc" : "desc"}};
    const std::string& grouping = kGroupings[random() % kGroupings.size()];
    if (!grouping.empty()) request["group_by"] = grouping;
    if (random() % 3 == 0) request["page"]["offset"] = random() % 5;
    request["want"] = {{"rows", true},   {"total", true},       {"totals", true},
                       {"groups", true}, {"view_counts", true}, {"facets", json::array({"status", "payment", "rep"})}};
    return request;
}

// Both plans answer every random request over a random workspace alike:
// rows, order, cursors, counts, totals, groups, facets and refusals; and so do
// the pages reached from each answer's cursors and the neighbours of its rows.
TEST(ListSearchPlan, IndexedPlanAnswersAsTheScan) {
    std::mt19937 random(20240513);
    for (int workspace = 0; workspace < 3; ++workspace) {
        auto store = random_workspace(random);
        for (int round = 0; round < 100; ++round) {
            const json request = random_request(random);
            const std::string label = request.dump();
            const json indexed = answer_of(*store, request, list_query::Plan::Indexed);
            const json scanned = answer_of(*store, request, list_query::Plan::Scan);
            ASSERT_EQ(indexed, scanned) << label;
            ASSERT_EQ(answer_of(*store, request, list_query::Plan::IndexedWalking), scanned) << label;
            ASSERT_EQ(answer_of(*store, request, list_query::Plan::IndexedCommon), scanned) << label;
            if (indexed.contains("refused")) continue;
            for (const char* side : {"last_cursor", "first_cursor"}) {
                if (!indexed.contains(side) || indexed[side].is_null()) continue;
                json next = request;
                next["page"].erase("offset");
                next["page"][side == std::string("last_cursor") ? "after" : "before"] = indexed[side];
                const json expected = answer_of(*store, next, list_query::Plan::Scan);
                EXPECT_EQ(answer_of(*store, next, list_query::Plan::Indexed), expected) << next.dump();
                EXPECT_EQ(answer_of(*store, next, list_query::Plan::IndexedWalking), expected) << next.dump();
            }
            for (const json& row : indexed["rows"]) {
                json ask = request;
                ask["neighbours_of"] = row["id"];
                EXPECT_EQ(answer_of(*store, ask, list_query::Plan::Indexed),
                          answer_of(*store, ask, list_query::Plan::Scan))
                    << ask.dump();
            }
        }
        // A cursor that does not fit the sort is refused alike.
        const json bad = json::parse(R"({"list": "sales_orders", "search": "so-", "page": {"after": [1, 2]}})");
        EXPECT_EQ(answer_of(*store, bad, list_query::Plan::Indexed), answer_of(*store, bad, list_query::Plan::Scan));
        EXPECT_TRUE(answer_of(*store, bad, list_query::Plan::Indexed).contains("refused"));
    }
}

// The status filter tests the stored column, which its index serves, yet
// selects exactly the rows whose shown status (its facet's value) it names:
// completed orders show as fulfilled and never as themselves.
TEST(ListSearchPlan, StatusFilterSelectsTheRowsItsFacetShows) {
    std::mt19937 random(7);
    auto store = random_workspace(random);
    const json all =
        answer_of(*store, json::parse(R"({"list": "sales_orders", "page": {"size": 1000}, "want": {"rows": true}})"),
                  list_query::Plan::Scan);
    const auto shown = [](const std::string& status) { return status == "complete" ? "fulfilled" : status; };
    std::vector<std::string> many(120, "draft");
    many.push_back("complete");
    many.push_back("fulfilled");
    const std::vector<std::vector<std::string>> choices = {{"open"},
                                                           {"fulfilled"},
                                                           {"complete"},
                                                           {"complete", "open"},
                                                           {"fulfilled", "complete"},
                                                           {"void", "cancelled", "draft"},
                                                           {"nope"},
                                                           {"complete", "nope"},
                                                           many};
    for (const auto& chosen : choices) {
        json request = json::parse(R"({"list": "sales_orders", "page": {"size": 1000},
            "want": {"rows": true, "total": true, "totals": true, "facets": ["status"]}})");
        request["filters"]["status"]["any"] = chosen;
        const std::string label = request["filters"].dump();
        const json answer = answer_of(*store, request, list_query::Plan::Indexed);
        ASSERT_FALSE(answer.contains("refused")) << label;
        std::vector<std::string> expected;
        for (const json& row : all["rows"]) {
            const std::string status = row["status"];
            if (std::find(chosen.begin(), chosen.end(), shown(status)) != chosen.end()) expected.push_back(row["id"]);
        }
        std::vector<std::string> listed;
        for (const json& row : answer["rows"]) listed.push_back(row["id"]);
        EXPECT_EQ(listed, expected) << label;
        EXPECT_EQ(answer["total"], expected.size()) << label;
        std::int64_t faceted = 0;
        for (const auto& [value, count] : answer["facets"]["status"].items())
            if (std::find(chosen.begin(), chosen.end(), value) != chosen.end()) faceted += count.get<std::int64_t>();
        EXPECT_EQ(faceted, static_cast<std::int64_t>(expected.size())) << label;
    }
}

// The plans differ where they should: a searched page reads the trigram's
// rows, or walks the date index testing them; a short needle scans as before.
TEST(ListSearchPlan, SearchedPagesUseTheTrigramIndex) {
    auto store = sample_store();
    const auto plan = [&](const char* request) {
        std::string joined;
        for (const auto& line : list_query::explain_page(*store, json::parse(request))) joined += line + "\n";
        return joined;
    };
    const std::string searched = plan(R"({"list": "sales_orders", "search": "ann", "sort": {"field": "number"}})");
    EXPECT_NE(searched.find("VIRTUAL TABLE"), std::string::npos) << searched;
    EXPECT_EQ(searched.find("SCAN t"), std::string::npos) << searched;
    const std::string counted = [&] {
        std::string joined;
        for (const auto& line : list_query::explain_count(*store, json::parse(R"({"list": "sales_orders",
            "search": "ann"})")))
            joined += line + "\n";
        return joined;
    }();
    EXPECT_NE(counted.find("VIRTUAL TABLE"), std::string::npos) << counted;
    EXPECT_EQ(counted.find("SCAN t"), std::string::npos) << counted;
    const std::string short_needle = plan(R"({"list": "sales_orders", "search": "an", "sort": {"field": "number"}})");
    EXPECT_EQ(short_needle.find("VIRTUAL TABLE"), std::string::npos) << short_needle;
    EXPECT_NE(short_needle.find("SCAN t"), std::string::npos) << short_needle;
    // Sorted by date, with few candidates the page still reads them.
    const std::string by_date = plan(R"({"list": "sales_orders", "search": "ann", "sort": {"field": "at"}})");
    EXPECT_NE(by_date.find("VIRTUAL TABLE"), std::string::npos) << by_date;
    const std::string unsearched = plan(R"({"list": "sales_orders", "sort": {"field": "at"}})");
    EXPECT_EQ(unsearched.find("VIRTUAL TABLE"), std::string::npos) << unsearched;
}

TEST(ListSearchPlan, TrigramMatchQuotesTheText) {
    EXPECT_EQ(list_query::trigram_match("abc"), R"("abc")");
    EXPECT_EQ(list_query::trigram_match(R"(a"b)"), R"("a""b")");
    EXPECT_EQ(list_query::trigram_match("%_'"), R"("%_'")");
}

// ---- the index itself ------------------------------------------------------

class SalesOrderSearchIndex : public ::testing::Test {
  protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() /
               ("orvik_sales_order_search_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
        std::filesystem::remove(path);
        auto store = store::Store::open(path.string(), "c1");
        for (int i = 0; i < 5; ++i) {
            const std::string id = "o" + std::to_string(i);
            add_order(*store, {id.c_str(), "SO-1", "Ann Lee", "open", "2024-05-01", "2024-05-01T09:00:00.000Z", 10, 0,
                               "Bo", "u1"});
        }
    }
    void TearDown() override {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }

    std::int64_t entries(store::Store& store) {
        return store.connection().query_int("SELECT COUNT(*) FROM sales_orders_search");
    }
    std::int64_t found(store::Store& store, const char* needle) {
        json request = {{"list", "sales_orders"}, {"search", needle}, {"want", {{"total", true}}}};
        return list_query::query_list(store, request)["total"].get<std::int64_t>();
    }

    std::filesystem::path path;
};

TEST_F(SalesOrderSearchIndex, TriggersFollowInsertsUpdatesAndDeletes) {
    auto store = store::Store::open(path.string(), "c1");
    EXPECT_EQ(entries(*store), 5);
    store->connection().exec("UPDATE sales_orders SET customer = 'Zed Moss' WHERE id = 'o1'");
    store->connection().exec("UPDATE sales_orders SET paid = 5 WHERE id = 'o2'");
    store->connection().exec("DELETE FROM sales_orders WHERE id = 'o3'");
    EXPECT_EQ(entries(*store), 4);
    EXPECT_EQ(store->connection().query_int(
                  "SELECT COUNT(*) FROM sales_orders_search WHERE sales_orders_search MATCH '\"zed mo\"'"),
              1);
    EXPECT_EQ(found(*store, "zed"), 1);
    EXPECT_EQ(found(*store, "ann lee"), 3);
}

// Dropped, missing entries, stale entries or a lost part of the index: the
// next open builds it again from the orders. The schema version stays.
TEST_F(SalesOrderSearchIndex, OpenRebuildsAnIndexThatIsMissingOrDisagrees) {
    const char* damages[] = {
        "DROP TABLE sales_orders_search",
        "DELETE FROM sales_orders_search WHERE rowid = 2",
        "INSERT INTO sales_orders_search (rowid, body) VALUES (99, 'stale')",
        "DROP TABLE sales_orders_search_data",
        "DROP TRIGGER sales_orders_search_update",
    };
    std::int64_t version = 0;
    {
        auto store = store::Store::open(path.string(), "c1");
        version = store->connection().query_int("PRAGMA user_version");
    }
    for (const char* damage : damages) {
        {
            auto store = store::Store::open(path.string(), "c1");
            store->connection().exec(damage);
        }
        auto store = store::Store::open(path.string(), "c1");
        EXPECT_EQ(entries(*store), 5) << damage;
        EXPECT_EQ(found(*store, "ann lee"), 5) << damage;
        EXPECT_EQ(store->connection().query_int("PRAGMA user_version"), version) << damage;
        EXPECT_EQ(store->connection().query_int("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND "
                                                "name LIKE 'sales_orders_search_%'"),
                  3)
            << damage;
        store->connection().exec("UPDATE sales_orders SET customer = 'Kim' WHERE id = 'o4'");
        EXPECT_EQ(found(*store, "kim"), 1) << damage;
        store->connection().exec("UPDATE sales_orders SET customer = 'Ann Lee' WHERE id = 'o4'");
    }
}

// A program that knows nothing of the index (no list functions registered)
// still writes the file, and its writes keep the index right.
TEST_F(SalesOrderSearchIndex, WritesWithoutTheEngineKeepTheIndex) {
    { auto store = store::Store::open(path.string(), "c1"); }
    {
        auto plain = sqlite::Connection::open(path.string());
        plain.exec(
            "INSERT INTO sales_orders (id, company_id, created_at, updated_at, number, date, customer_id, customer) "
            "VALUES ('o9', 'c1', '2024-05-02T09:00:00.000Z', '2024-05-02T09:00:00.000Z', 'SO-9', '2024-05-02', 'k', "
            "'Old Writer');"
            "UPDATE sales_orders SET status = 'void' WHERE id = 'o0';"
            "DELETE FROM sales_orders WHERE id = 'o1'");
    }
    auto store = store::Store::open(path.string(), "c1");
    EXPECT_EQ(entries(*store), 5);
    EXPECT_EQ(found(*store, "old writer"), 1);
    EXPECT_EQ(found(*store, "void"), 1);
}

}  // namespace
