#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/returns.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"
#include "returns_fixture.hpp"
#include "support/operation_support.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

json run_return(Store& store, const json& payload, const std::string& actor = "u-sales",
                const std::string& request = "r1") {
    const json context = command_context("cmd-" + request);
    return dispatch(store, [&](Store& s) { return execute_sale_return(s, actor, "dev-1", request, payload, context); });
}

json line(const char* product, json quantity, const char* line_id = nullptr, const char* disposition = nullptr) {
    json l = {{"productId", product}, {"quantity", std::move(quantity)}};
    if (line_id) l["lineId"] = line_id;
    if (disposition) l["disposition"] = disposition;
    return l;
}

json payload_of(json lines, json expected = nullptr) {
    json p = {{"action", "return"}, {"salesOrderId", "so-1"}, {"lines", std::move(lines)}};
    if (!expected.is_null()) p["expectedReturned"] = std::move(expected);
    return p;
}

TEST(SaleReturnTest, GoodsComeBackAsMovementsAndTheReceiptListsThem) {
    auto store = returns_shop();
    const json order_before = *store->entity("sales_orders").by_id("so-1");
    const auto counts = manifest_counts(*store, "sale.return");
    const json result =
        run_return(*store, payload_of(json::array({line("p-1", 1, "l-1"), line("p-2", 5, nullptr, "discard")}),
                                      json::object({{"p-1", 0}, {"p-2", 0.0}})));

    EXPECT_EQ(result["protocolVersion"], 1);
    EXPECT_EQ(result["action"], "sale.return");
    EXPECT_EQ(result["cloudCommand"], command_context("cmd-r1"));
    const json& writes = result["writes"];
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0]["row"]["id"], "cloud-return-r1-1");
    EXPECT_EQ(writes[0]["row"]["location_id"], "loc-2");
    EXPECT_EQ(writes[0]["row"]["related_document_line_id"], "l-1");
    // The Gadget request is cut to the one that was sold, and written off.
    EXPECT_EQ(writes[1]["row"]["id"], "cloud-return-r1-2");
    EXPECT_DOUBLE_EQ(writes[1]["row"]["qty"].get<double>(), 1);
    EXPECT_EQ(writes[2]["row"]["id"], "cloud-return-r1-2-writeoff");
    for (const auto& entry : writes) {
        EXPECT_EQ(entry["table"], "stock_movements");
        EXPECT_EQ(*store->entity("stock_movements").by_id(entry["row"]["id"].get<std::string>()), entry["row"]);
    }

    const json receipt = *store->entity("backoffice_operation_receipts").by_id("op-r1");
    EXPECT_EQ(receipt["request_id"], "r1");
    EXPECT_EQ(receipt["command"], "sale.return");
    EXPECT_EQ(receipt["actor_id"], "u-sales");
    EXPECT_EQ(receipt["device_id"], "dev-1");
    EXPECT_EQ(receipt["body_hash"], "hash-cmd-r1");
    EXPECT_EQ(receipt["version"], 1);
    EXPECT_EQ(receipt["created_at"], writes[0]["row"]["created_at"]);
    EXPECT_EQ(orvik_common::json::parse(receipt["result_json"].get<std::string>()), result);

    // Goods only: no payment, and the order row is untouched.
    auto after = manifest_counts(*store, "sale.return");
    EXPECT_EQ(after["stock_movements"], counts.at("stock_movements") + 3);
    EXPECT_EQ(after["backoffice_operation_receipts"], counts.at("backoffice_operation_receipts") + 1);
    EXPECT_EQ(*store->entity("sales_orders").by_id("so-1"), order_before);
    EXPECT_EQ(row_count(*store, "customer_payments"), 0);
}

TEST(SaleReturnTest, ARepeatedRequestAnswersTheFirstResultAndWritesNothing) {
    auto store = returns_shop();
    const json first = run_return(*store, payload_of(json::array({line("p-1", 1)})));
    // The actor has since lost the permission and the payload differs.
    json demoted = returns_user("u-sales", "viewer");
    demoted["version"] = 2;
    store->entity("app_users").save(demoted);
    const auto counts = manifest_counts(*store, "sale.return");
    EXPECT_EQ(run_return(*store, payload_of(json::array({line("p-2", 1)}))), first);
    EXPECT_EQ(manifest_counts(*store, "sale.return"), counts);
}

TEST(SaleReturnTest, RefusalsChangeNothing) {
    auto store = returns_shop();
    json gone = sales_order("so-gone");
    gone["deleted_at"] = kStamp;
    store->entity("sales_orders").save(gone);
    const char* kReview = "Goods on this order came back elsewhere meanwhile. Review it again.";
    const char* kDisposition = "Choose whether each returned line is restocked or discarded.";
    const char* kNothing = "None of those lines can come back.";
    const struct {
        const char* name;
        std::string actor;
        json payload;
        std::string refusal;
    } cases[] = {
        {"no sales permission", "u-inv", payload_of(json::array({line("p-1", 1)})),
         "Sales permission is required to take a return."},
        {"stranger", "u-nobody", payload_of(json::array({line("p-1", 1)})),
         "This record is unavailable in this business."},
        {"unknown order",
         "u-sales",
         {{"salesOrderId", "so-x"}, {"lines", {line("p-1", 1)}}},
         "This sales order is no longer available."},
        {"deleted order",
         "u-sales",
         {{"salesOrderId", "so-gone"}, {"lines", {line("p-1", 1)}}},
         "This sales order is no longer available."},
        {"order id not text",
         "u-sales",
         {{"salesOrderId", 1}, {"lines", {line("p-1", 1)}}},
         "This sales order is no longer available."},
        {"returned elsewhere", "u-sales", payload_of(json::array({line("p-1", 1)}), json::object({{"p-1", 1}})),
         kReview},
        {"expected as text", "u-sales", payload_of(json::array({line("p-1", 1)}), json::object({{"p-1", "0"}})),
         kReview},
        {"capital disposition", "u-sales", payload_of(json::array({line("p-1", 1, nullptr, "Discard")})), kDisposition},
        {"empty disposition", "u-sales", payload_of(json::array({line("p-1", 1), line("p-2", 1, nullptr, "")})),
         kDisposition},
        {"no lines", "u-sales", {{"salesOrderId", "so-1"}}, kNothing},
        {"zero and negative", "u-sales", payload_of(json::array({line("p-1", 0), line("p-2", -1)})), kNothing},
        {"unsold product", "u-sales", payload_of(json::array({line("p-9", 1)})), kNothing},
        {"line of another product", "u-sales", payload_of(json::array({line("p-9", 1, "l-1")})), kNothing},
    };
    for (const auto& c : cases) {
        const auto counts = manifest_counts(*store, "sale.return");
        EXPECT_EQ(refusal_of([&] { run_return(*store, c.payload, c.actor); }), c.refusal) << c.name;
        EXPECT_EQ(manifest_counts(*store, "sale.return"), counts) << c.name;
    }
}

TEST(SaleReturnTest, AFaultAfterTheMovementsRollsEverythingBack) {
    auto store = returns_shop();
    store->connection().exec(
        "CREATE TRIGGER receipt_fault BEFORE INSERT ON backoffice_operation_receipts BEGIN "
        "SELECT RAISE(ABORT, 'disk on fire'); END");
    const auto counts = manifest_counts(*store, "sale.return");
    const std::string outcome = refusal_of([&] { run_return(*store, payload_of(json::array({line("p-1", 2)}))); });
    EXPECT_EQ(outcome.rfind("fault: ", 0), 0u) << outcome;
    EXPECT_EQ(manifest_counts(*store, "sale.return"), counts);
}

TEST(SaleReturnTest, ExpectedReturnsCompareWithinATolerance) {
    auto store = returns_shop();
    run_return(*store, payload_of(json::array({line("p-1", 1)})), "u-sales", "r1");
    // One Widget is back; the sender saw 1 + 1e-10, and a Gadget never returned as 0.
    const json result =
        run_return(*store, payload_of(json::array({line("p-1", 1)}), json::object({{"p-1", 1 + 1e-10}, {"p-2", 0}})),
                   "u-sales", "r2");
    ASSERT_EQ(result["writes"].size(), 1u);
    // The second Widget goes back to Main: Back already had its one returned.
    EXPECT_EQ(result["writes"][0]["row"]["location_id"], "loc-1");
    EXPECT_EQ(refusal_of([&] { run_return(*store, payload_of(json::array({line("p-1", 1)})), "u-sales", "r3"); }),
              "None of those lines can come back.");
}

TEST(SaleReturnTest, ALineIdOfAnotherProductIsPlannedAgainstTheProductAlone) {
    auto store = returns_shop();
    const json result = run_return(*store, payload_of(json::array({line("p-1", 2, "l-2")})));
    ASSERT_EQ(result["writes"].size(), 2u);
    for (const auto& entry : result["writes"]) EXPECT_TRUE(entry["row"]["related_document_line_id"].is_null());
}

TEST(SaleReturnTest, ItsReceiptReproducesTheSameRowsOnAnotherDevice) {
    auto here = returns_shop();
    auto there = returns_shop();
    const json result = run_return(
        *here,
        payload_of(json::array({line("p-1", 2, "l-1"), line("p-2", 1, "l-2", "discard")}), json::object({{"p-1", 0}})));
    const json receipt = *here->entity("backoffice_operation_receipts").by_id("op-r1");
    there->transaction([&](Store& s) { accept(s, receipt); });
    ASSERT_EQ(result["writes"].size(), 4u);
    for (const auto& entry : result["writes"]) {
        const std::string table = entry["table"];
        const std::string id = entry["row"]["id"];
        EXPECT_EQ(there->entity(table).by_id(id), here->entity(table).by_id(id)) << id;
    }
    EXPECT_EQ(there->entity("backoffice_operation_receipts").by_id("op-r1"), receipt);
    EXPECT_EQ(manifest_counts(*there, "sale.return"), manifest_counts(*here, "sale.return"));
}

}  // namespace
