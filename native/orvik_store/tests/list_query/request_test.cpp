#include "list_query/request.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "orvik_store/store/error.hpp"

namespace {

using nlohmann::json;
using namespace orvik_store::list_query;
using orvik_store::store::StoreError;

Request parse_text(const std::string& text) { return parse("c1", json::parse(text)); }

struct Refusal {
    const char* request;
    const char* message;
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.request << " -> " << c.message; }

// "<index>_<sentence>" with every character outside [A-Za-z0-9] as "_"; several
// requests share a sentence, so the index keeps the names apart.
std::string refusal_name(const ::testing::TestParamInfo<Refusal>& info) {
    std::string name = std::to_string(info.index) + "_";
    for (const char* c = info.param.message; *c != '\0' && name.size() < 64; ++c) {
        const bool plain = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9');
        name += plain ? *c : '_';
    }
    return name;
}

class ListRequestRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(ListRequestRefusalTest, RefusesWithTheSentence) {
    const Refusal& c = GetParam();
    try {
        parse_text(c.request);
        FAIL() << "accepted " << c.request;
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::ListQuery);
        EXPECT_EQ(std::string(e.what()), std::string("list query: ") + c.message) << c.request;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ListRequestRefusalTest,
    ::testing::Values(
        Refusal{R"({})", "the request names no list"}, Refusal{R"([])", "the request names no list"},
        Refusal{R"({"list": 5})", "the request names no list"},
        Refusal{R"({"list": "customers"})", "no list named customers"},
        Refusal{R"({"list": "Sales_Orders"})", "no list named Sales_Orders"},
        Refusal{R"({"list": "sales_orders", "view": 3})", "view must be text"},
        Refusal{R"({"list": "sales_orders", "view": "late"})", "sales_orders has no view late"},
        Refusal{R"({"list": "order_payments", "view": "unpaid"})", "order_payments has no view unpaid"},
        Refusal{R"({"list": "sales_orders", "filters": {"colour": {}}})", "sales_orders has no filter colour"},
        Refusal{R"({"list": "order_payments", "filters": {"status": {}}})", "order_payments has no filter status"},
        Refusal{R"({"list": "sales_orders", "filters": {"status": {"any": "open"}}})", "status must be a list of text"},
        Refusal{R"({"list": "sales_orders", "filters": {"rep": {"any": ["a", 1]}}})", "rep must be a list of text"},
        Refusal{R"({"list": "sales_orders", "filters": {"customer": {"contains": 4}}})", "customer must be text"},
        Refusal{R"({"list": "sales_orders", "filters": {"amount": {"min": "4"}}})", "amount must be a number"},
        Refusal{R"({"list": "sales_orders", "filters": {"amount": {"max": true}}})", "amount must be a number"},
        Refusal{R"({"list": "sales_orders", "filters": {"at": {"from": 20240101}}})", "at must be text"},
        Refusal{R"({"list": "sales_orders", "filters": {"at": {"to": "2024-01-01"}}})",
                "at must be YYYY-MM-DDTHH:MM, not 2024-01-01"},
        Refusal{R"({"list": "sales_orders", "filters": {"at": {"from": "2024-01-01 10:00"}}})",
                "at must be YYYY-MM-DDTHH:MM, not 2024-01-01 10:00"},
        Refusal{R"({"list": "sales_orders", "filters": {"at": {"from": "2024-01-01t10:00"}}})",
                "at must be YYYY-MM-DDTHH:MM, not 2024-01-01t10:00"},
        Refusal{R"({"list": "sales_orders", "filters": {"time": {"from": "10:00"}}})", "time must be a number"},
        // Filter keys are read in byte order: "at" before "time".
        Refusal{R"({"list": "sales_orders", "filters": {"time": {"from": "x"}, "at": {"from": "2024-01-01"}}})",
                "at must be YYYY-MM-DDTHH:MM, not 2024-01-01"},
        Refusal{R"({"list": "sales_orders", "sort": {}})", "sort.field must be text"},
        Refusal{R"({"list": "sales_orders", "sort": "at"})", "sort.field must be text"},
        Refusal{R"({"list": "sales_orders", "sort": {"field": "colour"}})", "sales_orders has no sort colour"},
        Refusal{R"({"list": "sales_orders", "sort": {"field": "at", "direction": "DESC"}})", "no sort direction DESC"},
        Refusal{R"({"list": "sales_orders", "sort": {"field": "at", "direction": "up"}})", "no sort direction up"},
        Refusal{R"({"list": "sales_orders", "group_by": 1})", "group_by must be text"},
        Refusal{R"({"list": "sales_orders", "group_by": "week"})", "sales_orders has no grouping week"},
        Refusal{R"({"list": "sales_orders", "page": {"size": 1001}})", "a page holds at most 1000 rows"},
        Refusal{R"({"list": "sales_orders", "page": {"size": 18446744073709551615}})",
                "a page holds at most 1000 rows"},
        Refusal{R"({"list": "sales_orders", "page": {"after": {"a": 1}}})", "page.after must be a cursor"},
        Refusal{R"({"list": "sales_orders", "page": {"before": "x"}})", "page.before must be a cursor"},
        Refusal{R"({"list": "sales_orders", "ids": "a"})", "ids must be a list of text"},
        Refusal{R"({"list": "sales_orders", "ids": ["a", null]})", "ids must be a list of text"},
        Refusal{R"({"list": "sales_orders", "want": {"facets": "status"}})", "want.facets must be a list of text"},
        Refusal{R"({"list": "sales_orders", "want": {"facets": ["colour"]}})", "sales_orders has no filter colour"},
        Refusal{R"({"list": "sales_orders", "want": {"facets": ["customer"]}})",
                "customer is not a choice; it has no facets"},
        Refusal{R"({"list": "sales_orders", "want": {"distinct": [1]}})", "want.distinct must be a list of text"},
        Refusal{R"({"list": "sales_orders", "want": {"distinct": ["status"]}})",
                "sales_orders lists no options for status"},
        Refusal{R"({"list": "sales_orders", "collapsed": {"a": 1}})", "collapsed must be a list of text"}),
    refusal_name);

TEST(ListRequestTest, ListAloneParsesToTheDefaults) {
    const Request r = parse_text(R"({"list": "sales_orders"})");
    ASSERT_NE(r.definition, nullptr);
    EXPECT_EQ(r.definition->name, "sales_orders");
    EXPECT_EQ(r.view, nullptr);
    EXPECT_TRUE(r.filters.empty());
    EXPECT_FALSE(r.sort.has_value());
    EXPECT_EQ(r.grouping, nullptr);
    EXPECT_EQ(r.page.size, 25u);
    EXPECT_EQ(r.page.offset, 0u);
    EXPECT_EQ(r.page.after, nullptr);
    EXPECT_EQ(r.page.before, nullptr);
    EXPECT_FALSE(r.ids.has_value());
    EXPECT_TRUE(r.want.rows);
    EXPECT_TRUE(r.want.total);
    EXPECT_FALSE(r.want.totals || r.want.view_counts || r.want.groups);
    EXPECT_TRUE(r.want.facets.empty() && r.want.distinct.empty());
    EXPECT_EQ(r.context.off, "+0 minutes");
    EXPECT_EQ(r.context.company, "c1");
    ASSERT_NE(r.context.params, nullptr);
    EXPECT_EQ(*r.context.params, json::object());
    EXPECT_EQ(r.search, "");
    EXPECT_TRUE(r.collapsed.empty());
}

TEST(ListRequestTest, EmptyWantTurnsEverythingOff) {
    for (const char* text : {R"({"list": "sales_orders", "want": {}})", R"({"list": "sales_orders", "want": 7})"}) {
        const Request r = parse_text(text);
        EXPECT_FALSE(r.want.rows || r.want.total || r.want.totals || r.want.view_counts || r.want.groups) << text;
    }
    const Request r = parse_text(
        R"({"list": "sales_orders", "want": {"rows": true, "total": 1, "totals": true, "groups": "yes",
            "view_counts": true, "facets": ["status", "channel"], "distinct": ["rep"]}})");
    EXPECT_TRUE(r.want.rows && r.want.totals && r.want.view_counts);
    EXPECT_FALSE(r.want.total || r.want.groups);
    ASSERT_EQ(r.want.facets.size(), 2u);
    EXPECT_EQ(r.want.facets[0]->name, "status");
    EXPECT_EQ(r.want.facets[1]->name, "channel");
    ASSERT_EQ(r.want.distinct.size(), 1u);
    EXPECT_EQ(r.want.distinct[0]->name, "rep");
}

TEST(ListRequestTest, PageSizeAndOffset) {
    struct Case {
        const char* page;
        std::uint32_t size;
        std::uint64_t offset;
    };
    for (const Case& c :
         {Case{R"({"size": 1000})", 1000, 0}, Case{R"({"size": -5})", 25, 0}, Case{R"({"size": 2.5})", 25, 0},
          Case{R"({"size": 0})", 0, 0}, Case{R"({"size": "10"})", 25, 0}, Case{R"({"offset": 40})", 25, 40},
          Case{R"({"offset": -1})", 25, 0}, Case{R"({"offset": 1.5})", 25, 0}, Case{R"([1, 2])", 25, 0}}) {
        const Request r = parse_text(std::string(R"({"list": "sales_orders", "page": )") + c.page + "}");
        EXPECT_EQ(r.page.size, c.size) << c.page;
        EXPECT_EQ(r.page.offset, c.offset) << c.page;
    }
    const Request r = parse_text(R"({"list": "sales_orders", "page": {"after": ["2024", 1], "before": null}})");
    ASSERT_NE(r.page.after, nullptr);
    EXPECT_EQ(*r.page.after, json::parse(R"(["2024", 1])"));
    EXPECT_EQ(r.page.before, nullptr);
}

TEST(ListRequestTest, FiltersReadByKind) {
    const Request r = parse_text(R"({"list": "sales_orders", "filters": {
        "time": {"from": 1e30, "to": -7.9}, "status": "open", "customer": {"contains": " Ab "},
        "amount": {"min": 3, "max": 4.5}, "at": {"from": "2024-13-01T99:00"}, "rep": {"any": ["x", "y"]}}})");
    ASSERT_EQ(r.filters.size(), 6u);
    const char* order[] = {"amount", "at", "customer", "rep", "status", "time"};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(r.filters[i].first->name, order[i]);

    const auto& amount = std::get<NumberValue>(r.filters[0].second);
    EXPECT_EQ(amount.min, 3.0);
    EXPECT_EQ(amount.max, 4.5);
    // The digits of a moment are not range-checked.
    EXPECT_EQ(std::get<MomentValue>(r.filters[1].second).from, "2024-13-01T99:00");
    EXPECT_FALSE(std::get<MomentValue>(r.filters[1].second).to.has_value());
    EXPECT_EQ(std::get<TextValue>(r.filters[2].second).contains, " Ab ");
    EXPECT_EQ(std::get<ChoiceValue>(r.filters[3].second).any, (std::vector<std::string>{"x", "y"}));
    // A value that is not an object reads as an empty value of the kind.
    EXPECT_TRUE(std::get<ChoiceValue>(r.filters[4].second).any.empty());
    const auto& time = std::get<TimeOfDayValue>(r.filters[5].second);
    EXPECT_EQ(time.from, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(time.to, -7);
    EXPECT_TRUE(r.has_moment_bound());

    for (const char* ignored : {R"([1])", R"("x")", R"({})", "null"}) {
        const Request none = parse_text(std::string(R"({"list": "sales_orders", "filters": )") + ignored + "}");
        EXPECT_TRUE(none.filters.empty()) << ignored;
    }
}

TEST(ListRequestTest, SortDirectionGroupingAndView) {
    struct Case {
        const char* direction;
        bool descending;
    };
    for (const Case& c : {Case{R"("asc")", false}, Case{R"("ascending")", false}, Case{R"("desc")", true},
                          Case{R"("descending")", true}, Case{"1", false}, Case{"null", false}}) {
        const Request r = parse_text(
            std::string(R"({"list": "sales_orders", "sort": {"field": "number", "direction": )") + c.direction + "}}");
        ASSERT_TRUE(r.sort.has_value());
        EXPECT_EQ(r.sort->sort->name, "number");
        EXPECT_EQ(r.sort->descending, c.descending) << c.direction;
    }
    const Request r = parse_text(R"({"list": "sales_orders", "group_by": "day", "view": "mine", "sort": null})");
    ASSERT_NE(r.grouping, nullptr);
    EXPECT_EQ(r.grouping->name, "day");
    EXPECT_EQ(r.grouping->sort, std::optional<std::string_view>("at"));
    ASSERT_NE(r.view, nullptr);
    EXPECT_EQ(r.view->name, "mine");
    EXPECT_FALSE(r.sort.has_value());
}

TEST(ListRequestTest, OffsetParamsSearchIdsAndCollapsed) {
    struct Case {
        const char* offset;
        const char* modifier;
    };
    for (const Case& c : {Case{"180", "+180 minutes"}, Case{"-300", "-300 minutes"}, Case{"-90", "-90 minutes"},
                          Case{"0", "+0 minutes"}, Case{"180.5", "+0 minutes"}, Case{"\"60\"", "+0 minutes"},
                          Case{"18446744073709551615", "+0 minutes"}}) {
        const Request r =
            parse_text(std::string(R"({"list": "sales_orders", "utc_offset_minutes": )") + c.offset + "}");
        EXPECT_EQ(r.context.off, c.modifier) << c.offset;
    }
    const Request r = parse_text(
        R"({"list": "sales_orders", "params": {"me": "u1"}, "search": "  Ab C ", "ids": [], "collapsed": ["2024-05-01"]})");
    EXPECT_EQ(*r.context.params, json::parse(R"({"me": "u1"})"));
    EXPECT_EQ(r.search, "ab c");
    ASSERT_TRUE(r.ids.has_value());
    EXPECT_TRUE(r.ids->empty());
    EXPECT_EQ(r.collapsed, std::vector<std::string>{"2024-05-01"});

    const Request other = parse_text(R"({"list": "sales_orders", "params": [1], "search": 5})");
    EXPECT_EQ(*other.context.params, json::object());
    EXPECT_EQ(other.search, "");
    const Request unicode = parse_text(R"({"list": "sales_orders", "search": "\u00a0ÄBC Ωx\n"})");
    EXPECT_EQ(unicode.search, "äbc ωx");
}

TEST(ListRequestTest, StringsAndLocalMoment) {
    EXPECT_TRUE(strings(json(), "ids").empty());
    EXPECT_EQ(strings(json::parse(R"(["a", "b"])"), "ids"), (std::vector<std::string>{"a", "b"}));
    EXPECT_THROW(strings(json::object(), "ids"), StoreError);
    EXPECT_EQ(local_moment(std::nullopt, "at"), std::nullopt);
    EXPECT_EQ(local_moment(std::string("0000-00-00T00:00"), "at"), "0000-00-00T00:00");
    try {
        local_moment(std::string("2024-05-01T10:00Z"), "at");
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_STREQ(e.what(), "list query: at must be YYYY-MM-DDTHH:MM, not 2024-05-01T10:00Z");
    }
}

TEST(ListDefinitionTest, ExactlyTwoListsMatchedByteForByte) {
    ASSERT_NE(definition("sales_orders"), nullptr);
    ASSERT_NE(definition("order_payments"), nullptr);
    EXPECT_EQ(definition("sales_orders "), nullptr);
    EXPECT_EQ(definition(""), nullptr);
    const ListDefinition& so = *definition("sales_orders");
    EXPECT_EQ(so.table, "sales_orders");
    EXPECT_EQ(so.sorts.size(), 9u);
    EXPECT_EQ(so.filters.size(), 8u);
    EXPECT_EQ(so.views.size(), 5u);
    EXPECT_EQ(so.totals.size(), 3u);
    EXPECT_EQ(so.facts.size(), 4u);
    ASSERT_NE(so.filter("at"), nullptr);
    EXPECT_EQ(so.filter("at")->kind, FilterKind::Moment);
    EXPECT_EQ(so.filter("at")->day_expr, R"(t."date")");
    EXPECT_EQ(so.filter("At"), nullptr);
    const ListDefinition& op = *definition("order_payments");
    EXPECT_EQ(op.table, "customer_payments");
    EXPECT_TRUE(op.filters.empty() && op.totals.empty() && op.facts.empty() && op.options.empty());
    EXPECT_FALSE(op.join.has_value());
}

}  // namespace
