#include "orvik_core/replication/workspace_rehome.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/replication/record_aliases.hpp"

namespace {

using namespace orvik_core::replication;
using nlohmann::json;

std::vector<SyncRecordAlias> aliases(const char* text) { return sync_record_aliases(json::parse(text)); }

TEST(RecordAliasesTest, AliasesReachEveryReferenceAndCollapseRecordsThatMeet) {
    const json dataset = json::parse(R"({
        "customers": [{"id": "c-local"}, {"id": "c-server"}, {"id": null}, {"id": null}, {"name": "no id"}, 7],
        "salesOrders": [{"id": "o-1", "customerId": "c-local", "lines": [{"id": "l-1", "productId": "p-1"}]}],
        "stockMovements": [{"id": "m-1", "relatedDocumentType": "sales_order", "relatedDocumentId": "o-1",
                            "productId": "p-1"},
                           {"id": "m-2", "relatedDocumentType": "purchase_order", "relatedDocumentId": "o-1"}],
        "notes": [{"id": "c-local", "customerId": 12}],
        "company": {"id": "co"}
    })");
    const auto list = aliases(R"([
        {"table": "customers", "fromRecordId": "c-local", "toRecordId": "c-wrong"},
        {"table": "customers", "fromRecordId": "c-local", "toRecordId": "c-server"},
        {"table": "sales_orders", "fromRecordId": "o-1", "toRecordId": "o-9"},
        {"table": "sales_order_lines", "fromRecordId": "l-1", "toRecordId": "l-9"},
        {"table": "products", "fromRecordId": "p-1", "toRecordId": "p-1"},
        {"table": "products", "fromRecordId": "", "toRecordId": "p-x"}
    ])");
    const json out = apply_record_aliases_to_dataset(dataset, list);
    EXPECT_EQ(out["customers"],
              json::parse(R"([{"id": "c-server"}, {"id": null}, {"id": null}, {"name": "no id"}, 7])"));
    EXPECT_EQ(out["salesOrders"][0]["id"], "o-9");
    EXPECT_EQ(out["salesOrders"][0]["customerId"], "c-server");
    EXPECT_EQ(out["salesOrders"][0]["lines"][0], json::parse(R"({"id": "l-9", "productId": "p-1"})"));
    EXPECT_EQ(out["stockMovements"][0]["relatedDocumentId"], "o-9");
    EXPECT_EQ(out["stockMovements"][1]["relatedDocumentId"], "o-1");
    EXPECT_EQ(out["notes"][0], dataset["notes"][0]);  // no table: its id stays; a number is no reference
    EXPECT_EQ(out["company"], dataset["company"]);

    EXPECT_EQ(apply_record_aliases_to_dataset(dataset, aliases(R"({"table": "customers"})")), dataset);
    EXPECT_EQ(apply_record_aliases_to_dataset(json::array(), list), json::array());
}

TEST(RecordAliasesTest, MutationsCarryTheirAliasesAndAlwaysARecordIdAndPayload) {
    const std::vector<json> mutations{
        json::parse(R"({"table": "sales_orders", "recordId": "o-1", "payload": {"id": "o-1", "customerId": "c-1"}})"),
        json::parse(R"({"table": "customers"})"), json("not a mutation")};
    const auto list = aliases(R"([{"table": "sales_orders", "fromRecordId": "o-1", "toRecordId": "o-9"},
                                   {"table": "customers", "fromRecordId": "c-1", "toRecordId": "c-9"}])");
    const auto out = rewrite_mutation_aliases(mutations, list);
    EXPECT_EQ(out[0], json::parse(R"({"table": "sales_orders", "recordId": "o-9",
                                      "payload": {"id": "o-9", "customerId": "c-9"}})"));
    EXPECT_EQ(out[1], json::parse(R"({"table": "customers", "recordId": "", "payload": null})"));
    EXPECT_EQ(out[2], mutations[2]);
    EXPECT_EQ(rewrite_mutation_aliases(mutations, {}), mutations);
}

TEST(WorkspaceRehomeTest, DataSetsAndQueuesMoveToTheNewCompany) {
    const json dataset = json::parse(R"({"customers": [{"id": "c1", "companyId": "A"}, {"id": "c2", "companyId": "B"}],
                                         "settings": {"companyId": "A"}})");
    const json moved = rehome_dataset(dataset, "A", "Z");
    EXPECT_EQ(moved["customers"][0]["companyId"], "Z");
    EXPECT_EQ(moved["customers"][1]["companyId"], "B");
    EXPECT_EQ(moved["settings"], dataset["settings"]);
    EXPECT_EQ(moved["company"], json::parse(R"({"companyId": "Z", "id": "Z"})"));
    EXPECT_EQ(rehome_dataset(json(3), "A", "Z"), json::parse(R"({"company": {"companyId": "Z", "id": "Z"}})"));

    const std::vector<json> queue{
        json::parse(R"({"table": "companies", "recordId": "A", "companyId": "A", "payload": {"id": "A"}})"),
        json::parse(R"({"table": "customers", "recordId": "c1", "payload": {"company_id": "A"}})"),
        json::parse(R"({"table": "customers", "recordId": "c2", "payload": {"companyId": "B"}})"),
        json::parse(R"({"table": "customers", "recordId": "c3", "companyId": "A", "payload": {"name": "x"}})"),
        json(nullptr)};
    const auto out = rehome_pending_mutations(queue, "A", "Z");
    EXPECT_EQ(out[0], json::parse(R"({"table": "companies", "recordId": "Z", "companyId": "Z",
                                      "payload": {"id": "Z", "companyId": "Z"}})"));
    EXPECT_EQ(out[1]["payload"], json::parse(R"({"company_id": "Z"})"));
    EXPECT_EQ(out[2], queue[2]);
    EXPECT_EQ(out[3]["payload"], json::parse(R"({"name": "x", "companyId": "Z"})"));
    EXPECT_EQ(out[4], queue[4]);
}

TEST(WorkspaceRehomeTest, PlansCountWhatAMoveTouchesAndRefuseUnreadableDataSets) {
    const json dataset = json::parse(R"({
        "company": {"id": " A "},
        "products": [{"companyId": "A"}, {"companyId": "A"}],
        "customers": [{"companyId": "A"}, {"companyId": "A"}, {"companyId": "B"}],
        "bins": [{"companyId": "B"}],
        "notes": [null, {"title": "no company here"}]
    })");
    const std::vector<json> queue{json::parse(R"({"companyId": "A"})"), json::parse(R"({"companyId": "B"})")};
    const auto plan = plan_workspace_rehome(dataset, " Z ", queue);
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->collections.size(), 2u);
    EXPECT_EQ(plan->collections[0].collection, "customers");  // equal counts by key
    EXPECT_EQ(plan->collections[1].collection, "products");
    EXPECT_EQ(plan->row_count, 4);
    EXPECT_EQ(plan->mutation_count, 1);
    EXPECT_EQ(plan->current_company_id, "A");
    EXPECT_EQ(plan->target_company_id, "Z");

    EXPECT_FALSE(plan_workspace_rehome(dataset, "A ", queue).has_value());
    EXPECT_FALSE(plan_workspace_rehome(dataset, std::nullopt, queue).has_value());
    const auto refusal = [&](const char* text) {
        try {
            plan_workspace_rehome(json::parse(text), "Z", {});
        } catch (const WorkspaceRehomeRefused& e) {
            return std::string(e.what());
        }
        return std::string("(no refusal)");
    };
    EXPECT_EQ(refusal(R"({"company": {"id": 5}})"), "CompanyIdUnreadable");
    EXPECT_EQ(refusal(R"([])"), "CompanyIdUnreadable");
    EXPECT_EQ(refusal(R"({"company": {"id": "A"}, "rows": [{"companyId": "A"}, null]})"), "NullRow");
}

TEST(WorkspaceRehomeTest, QueueRepairMovesOnlyMutationsRoutedToAnotherNamedCompany) {
    const std::vector<json> queue{json::parse(R"({"companyId": "B", "payload": {"companyId": "B"}})"),
                                  json::parse(R"({"companyId": ""})"),
                                  json::parse(R"({"companyId": "A"})"),
                                  json::parse(R"({"companyId": "C"})"),
                                  json::parse(R"({"companyId": "C"})"),
                                  json::parse(R"({"table": "x"})")};
    const auto plan = plan_queue_company_repair(" A ", queue);
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->stranded_companies.size(), 2u);
    EXPECT_EQ(plan->stranded_companies[0].company_id, "C");
    EXPECT_EQ(plan->stranded_companies[0].mutation_count, 2);
    EXPECT_EQ(plan->stranded_companies[1].company_id, "B");
    EXPECT_EQ(plan->mutation_count, 3);
    EXPECT_FALSE(plan_queue_company_repair("  ", queue).has_value());
    EXPECT_FALSE(plan_queue_company_repair("A", {queue[1], queue[2]}).has_value());

    const auto repaired = repair_queued_mutations(queue, "A");
    EXPECT_EQ(repaired[0], json::parse(R"({"companyId": "A", "payload": {"companyId": "A"}})"));
    EXPECT_EQ(repaired[1], queue[1]);
    EXPECT_EQ(repaired[3]["companyId"], "A");
    EXPECT_EQ(repaired[5], queue[5]);
}

}  // namespace
