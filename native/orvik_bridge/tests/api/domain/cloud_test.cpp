#include "orvik_bridge/api/domain/cloud.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "orvik_bridge/api/domain/frame.hpp"

namespace {

using namespace orvik_bridge::api::domain;

const domain_walk::WalkGroup kCloudWalk{
    "cloud", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_read_cloud_sync_credentials", [] { return !domain_read_cloud_sync_credentials("{").has_value(); }},
            {"domain_resolve_connection_banner", [] { return !domain_resolve_connection_banner({}).has_value(); }},
            {"domain_apply_record_aliases_to_dataset_json",
             [] { return domain_apply_record_aliases_to_dataset_json("[", "[]").empty(); }},
            {"domain_rewrite_mutation_aliases_json",
             [] { return domain_rewrite_mutation_aliases_json("[]", "x").empty(); }},
            {"domain_rehome_dataset_json", [] { return domain_rehome_dataset_json("", "a", "b").empty(); }},
            {"domain_rehome_pending_mutations_json",
             [] { return domain_rehome_pending_mutations_json("{}", "a", "b").empty(); }},
            {"domain_plan_workspace_rehome_json",
             [] { return !domain_plan_workspace_rehome_json("{}", "b", "[]").has_value(); }},
            {"domain_repair_queued_mutations_json",
             [] { return domain_repair_queued_mutations_json("3", "a").empty(); }},
            {"domain_plan_queue_company_repair_json",
             [] { return !domain_plan_queue_company_repair_json("a", "null").has_value(); }},
        };
    }};

std::string failure(const std::function<void()>& call) {
    try {
        call();
    } catch (const DomainError& e) {
        return e.what();
    }
    return "(no failure)";
}

TEST(CloudOperationsTest, JsonArgumentsAreReadInOrderAndFailWithTheReadersMessage) {
    EXPECT_THAT(failure([] { domain_apply_record_aliases_to_dataset_json("{", "["); }),
                testing::StartsWith("parse error at line 1, column 2"));
    EXPECT_EQ(failure([] { domain_plan_workspace_rehome_json("[]", "b", "{}"); }),
              "Invalid mutations JSON: mutations must be a list.");
    EXPECT_EQ(failure([] { domain_plan_workspace_rehome_json("[]", "b", "[]"); }), "CompanyIdUnreadable");
    EXPECT_EQ(failure([] {
                  domain_plan_workspace_rehome_json(R"({"company":{"id":"a"},"r":[{"companyId":"a"},null]})", "b",
                                                    "[]");
              }),
              "NullRow");
    // Any JSON value serves where a document may hold anything.
    EXPECT_EQ(domain_rewrite_mutation_aliases_json("{}", R"([{"table":"t","fromRecordId":"a","toRecordId":"b"}])"),
              "[]");
    EXPECT_EQ(domain_apply_record_aliases_to_dataset_json("5", "{}"), "5");
    EXPECT_EQ(domain_read_cloud_sync_credentials("null"), std::nullopt);
}

TEST(CloudOperationsTest, PlansAndMovesComeBackAsRecordsAndCompactJson) {
    const auto plan = domain_plan_workspace_rehome_json(
        R"({"company":{"id":"A"},"customers":[{"companyId":"A"}],"products":[{"companyId":"A"},{"companyId":"A"}]})",
        " B ", R"([{"companyId":"A"},{"companyId":"C"}])");
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->collections, (std::vector<DomainRehomedCollection>{{"products", 2}, {"customers", 1}}));
    EXPECT_EQ(plan->row_count, 3);
    EXPECT_EQ(plan->mutation_count, 1);
    EXPECT_EQ(plan->target_company_id, "B");

    EXPECT_EQ(
        domain_rehome_pending_mutations_json(R"([{"companyId":"A","payload":{"companyId":"A","n":1.5}},7])", "A", "B"),
        R"([{"companyId":"B","payload":{"companyId":"B","n":1.5}},7])");
    const auto repair = domain_plan_queue_company_repair_json("A", R"([{"companyId":"C"},{"companyId":"A"}])");
    ASSERT_TRUE(repair.has_value());
    EXPECT_EQ(repair->stranded_companies, (std::vector<DomainStrandedQueueCompany>{{"C", 1}}));
    const auto credentials = domain_read_cloud_sync_credentials(
        R"({"tokenType":"Bearer","token":"t","uploadEndpoint":"/u","shapeBaseUrl":"/s"})");
    ASSERT_TRUE(credentials.has_value());
    EXPECT_EQ(credentials->status_endpoint, "/api/sync/status");
}

}  // namespace
