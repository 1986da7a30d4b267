#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/approvals/approvals.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_core/authority/approval_policy.hpp"
#include "orvik_store/authority/approval_gate.hpp"
#include "orvik_store/store/store.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace approvals = orvik_bridge::api::approvals;
namespace policy = orvik_core::authority;
using bridge_test::failure_of;
using bridge_test::kCompany;
using nlohmann::json;
using orvik_store::store::Store;

constexpr const char* kApprovalStamp = "2026-01-05T08:00:00.000Z";

json rule(const std::string& operation, json condition = "always", json roles = json::array(),
          json locations = json::array()) {
    return json{
        {"operation", operation},
        {"condition", std::move(condition)},
        {"scope", {{"roles", std::move(roles)}, {"user_ids", json::array()}, {"location_ids", std::move(locations)}}},
        {"approvers", {{"roles", {"owner"}}, {"user_ids", json::array()}}},
        {"channel", "either"},
        {"evidence", "none"},
        {"request_ttl_minutes", 60},
        {"approval_ttl_minutes", 60}};
}

json row(const std::string& id, json values) {
    json base = {{"id", id},
                 {"company_id", kCompany},
                 {"created_at", kApprovalStamp},
                 {"updated_at", kApprovalStamp},
                 {"version", 1}};
    base.update(values);
    return base;
}

class ApprovalsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        handle = ws::open_memory_workspace_store(kCompany);
        put("app_users",
            row("u-cashier", {{"name", "Cas"}, {"email", "cas@shop.test"}, {"role", "cashier"}, {"is_active", true}}));
        put("app_users",
            row("u-manager", {{"name", "Man"}, {"email", "man@shop.test"}, {"role", "manager"}, {"is_active", true}}));
    }
    void TearDown() override { ws::close_workspace_store(handle); }

    void put(const std::string& table, const json& values) {
        orvik_bridge::registry::with_store(handle, [&](Store& store) {
            store.with_replication([&](Store& inside) { inside.entity(table).save(values); });
        });
    }
    void install(const json& rules, int version = 1, const std::string& id = "policy-1") {
        put("approval_policies", row(id, {{"version", version},
                                          {"published_by_user_id", "u-owner"},
                                          {"published_at", kApprovalStamp},
                                          {"published_channel", "web"},
                                          {"supersedes_version", 0},
                                          {"rules_json", rules.is_string() ? rules.get<std::string>() : rules.dump()},
                                          {"digest", "d"}}));
    }
    bool ask(const std::string& operation, const std::string& actor, const json& payload) {
        return approvals::approval_required(handle, operation, actor, payload.dump());
    }

    ws::Handle handle = 0;
};

TEST(ApprovalPolicy, EvaluationPicksTheFirstApplyingRuleOrAnError) {
    const json actor = {{"user_id", "u-1"}, {"role", "cashier"}};
    const json two = json::array({rule("stock.adjust", "always", {"cashier"}), rule("stock.adjust")});
    const json threshold = json::array({rule("payment.record", {{"amount", {{"gte", 500}}}})});
    const json located = json::array({rule("stock.adjust", "always", json::array(), {"loc-1"})});
    json unknown_key = json::array({rule("stock.adjust")});
    unknown_key[0]["extra"] = 1;
    json fractional_ttl = json::array({rule("stock.adjust")});
    fractional_ttl[0]["request_ttl_minutes"] = 60.0;
    json no_approvers = json::array({rule("stock.adjust")});
    no_approvers[0]["approvers"]["roles"] = json::array();
    struct Case {
        const char* name;
        json rules;
        std::string operation;
        json actor;
        json facts;
        std::optional<std::size_t> rule;
        std::optional<policy::ApprovalPolicyError> error;
    };
    const json manager = {{"user_id", "u-2"}, {"role", "manager"}};
    const std::vector<Case> cases = {
        {"empty policy", json::array(), "stock.adjust", actor, json::object(), std::nullopt, std::nullopt},
        {"cashier rule first", two, "stock.adjust", actor, json::object(), 0, std::nullopt},
        {"manager falls to second", two, "stock.adjust", manager, json::object(), 1, std::nullopt},
        {"role is case sensitive", two, "stock.adjust", json{{"user_id", "u"}, {"role", "Cashier"}}, json::object(), 1,
         std::nullopt},
        {"threshold met", threshold, "payment.record", actor, json{{"amount", 500}}, 0, std::nullopt},
        {"threshold missed", threshold, "payment.record", actor, json{{"amount", 499.99}}, std::nullopt, std::nullopt},
        {"negative amount", threshold, "payment.record", actor, json{{"amount", -1}}, std::nullopt,
         policy::MissingFact{"amount"}},
        {"missing location", located, "stock.adjust", actor, json::object(), std::nullopt,
         policy::MissingFact{"location_id"}},
        {"other location", located, "stock.adjust", actor, json{{"location_id", "loc-2"}}, std::nullopt, std::nullopt},
        {"unknown operation", json::array(), "stock.count", actor, json::object(), std::nullopt,
         policy::InvalidRequest{}},
        {"null role", json::array(), "stock.adjust", json{{"user_id", "u"}, {"role", nullptr}}, json::object(),
         std::nullopt, policy::InvalidRequest{}},
        {"unknown rule key", unknown_key, "stock.adjust", actor, json::object(), std::nullopt, policy::InvalidPolicy{}},
        {"fractional minutes", fractional_ttl, "stock.adjust", actor, json::object(), std::nullopt,
         policy::InvalidPolicy{}},
        {"no approvers", no_approvers, "stock.adjust", actor, json::object(), std::nullopt, policy::InvalidPolicy{}},
    };
    for (const auto& c : cases) {
        auto outcome = policy::evaluate(c.rules, c.operation, c.actor, c.facts);
        EXPECT_EQ(outcome.rule, c.rule) << c.name;
        EXPECT_EQ(outcome.error, c.error) << c.name;
    }
    json many = json::array();
    for (int i = 0; i < 101; ++i) many.push_back(rule("stock.adjust"));
    EXPECT_FALSE(policy::validate(many));
}

TEST_F(ApprovalsTest, NoPolicyOrNoRuleForTheOperationPostsDirectly) {
    EXPECT_FALSE(ask("stock.adjust", "u-cashier", json{{"productId", "missing"}}));
    install(json::array({rule("expense.post")}));
    // The product is unknown, but no rule names the operation: it is never read.
    EXPECT_FALSE(ask("stock.adjust", "u-cashier", json{{"productId", "missing"}}));
    EXPECT_TRUE(ask("expense.post", "u-cashier", json{{"amount", 3}}));
}

TEST_F(ApprovalsTest, ScopesThresholdsAndActors) {
    install(json::array({rule("payment.record", {{"amount", {{"gte", 100}}}}, {"cashier"})}));
    EXPECT_TRUE(ask("payment.record", "u-cashier", json{{"amount", 150}}));
    EXPECT_FALSE(ask("payment.record", "u-cashier", json{{"amount", 50}}));
    EXPECT_FALSE(ask("payment.record", "u-manager", json{{"amount", 150}}));
    // A user without a row has no role: the policy cannot be judged and holds the post.
    EXPECT_TRUE(ask("payment.record", "u-ghost", json{{"amount", 1}}));
    // The payload itself is the facts; without an amount the rule cannot be judged.
    EXPECT_TRUE(ask("payment.record", "u-cashier", json::array()));
}

TEST_F(ApprovalsTest, NewestPolicyCounts) {
    install(json::array({rule("invoice.correct")}), 5, "policy-b");
    install(json::array(), 3, "policy-a");
    EXPECT_TRUE(ask("invoice.correct", "u-cashier", json::object()));
    install(json::array(), 5, "policy-c");  // equal version, stored later
    EXPECT_FALSE(ask("invoice.correct", "u-cashier", json::object()));
}

TEST_F(ApprovalsTest, StockAdjustmentsAreValuedAtUnitCost) {
    install(json::array({rule("stock.adjust", {{"amount", {{"gte", 12}}}})}));
    put("products", row("p-1", {{"sku", "SKU-1"}, {"name", "Soap"}, {"unit_cost", 4}}));
    EXPECT_TRUE(ask("stock.adjust", "u-cashier", json{{"productId", "p-1"}, {"quantity", -3}}));
    EXPECT_FALSE(ask("stock.adjust", "u-cashier", json{{"productId", "p-1"}, {"quantity", 2}}));
    EXPECT_EQ(failure_of([&] {
                  ask("stock.adjust", "u-cashier", json{{"productId", "p-9"}, {"quantity", 1}});
              }),
              orvik_store::authority::kRecordMissing);
}

TEST_F(ApprovalsTest, SaleReturnsAreValuedPerBaseUnitAndLocatedWhereTheSaleLeftFrom) {
    put("sales_order_lines", row("l-1", {{"sales_order_id", "so-1"},
                                         {"line_number", 1},
                                         {"product_id", "p-1"},
                                         {"sku", "SKU-1"},
                                         {"description", "Soap"},
                                         {"quantity", 6},
                                         {"unit_price", 15},
                                         {"unit_factor", 6},
                                         {"line_total", 90}}));
    put("stock_movements", row("m-1", {{"number", "M-1"},
                                       {"date", "2026-01-05"},
                                       {"product_id", "p-1"},
                                       {"product", "Soap"},
                                       {"type", "sale"},
                                       {"qty", -6},
                                       {"location_id", "loc-1"},
                                       {"location", "Main"},
                                       {"unit_cost", 1},
                                       {"note", ""},
                                       {"related_document_id", "so-1"},
                                       {"related_document_type", "sales_order"}}));
    const json payload = {{"salesOrderId", "so-1"}, {"lines", {{{"productId", "p-1"}, {"quantity", 2}}}}};
    install(json::array({rule("sale.return", {{"amount", {{"gte", 5}}}}, json::array(), {"loc-1"})}));
    EXPECT_TRUE(ask("sale.return", "u-cashier", payload));  // 2 x 15 / 6 = 5 at loc-1
    install(json::array({rule("sale.return", {{"amount", {{"gte", 5.01}}}})}), 2);
    EXPECT_FALSE(ask("sale.return", "u-cashier", payload));
    install(json::array({rule("sale.return", "always", json::array(), {"loc-2"})}), 3);
    EXPECT_FALSE(ask("sale.return", "u-cashier", payload));
}

TEST_F(ApprovalsTest, FailuresAreErrorsNotAnswers) {
    EXPECT_EQ(failure_of([&] { approvals::approval_required(999, "stock.adjust", "u-cashier", "{}"); }),
              "workspace 999 is not open");
    EXPECT_NE(
        failure_of([&] { approvals::approval_required(handle, "stock.adjust", "u-cashier", "{"); }).find("parse error"),
        std::string::npos);
    install(json("["));
    EXPECT_EQ(failure_of([&] { ask("stock.adjust", "u-cashier", json::object()); }),
              orvik_store::authority::kUnreadablePolicy);
}

}  // namespace
