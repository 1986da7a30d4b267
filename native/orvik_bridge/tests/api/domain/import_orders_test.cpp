#include "orvik_bridge/api/domain/import_orders.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_bridge/api/domain/frame.hpp"

namespace {

using namespace orvik_bridge::api::domain;
using nlohmann::json;

const char* const kOrderImportProducts =
    R"([{"id":"p-1","sku":"ABC-1","name":"Widget","unitPrice":5,"unitCost":3},
        {"id":"p-2","sku":"XYZ-2","name":"Gadget","unitPrice":7.5,"unitCost":"n/a"},
        "not a product"])";

TEST(ImportOrderOperationsTest, SalesRowsOfOneNumberBecomeOneOrder) {
    const json got = json::parse(
        domain_preview_sales_order_import_json("number,customer,sku,quantity,unitPrice\n"
                                               "SO-9,Acme Ltd,ABC-1,2,\n"
                                               "SO-9,Acme Ltd,XYZ-2,1,\n"
                                               "SO-9,Acme Ltd,OLD-1,1,\n",
                                               kOrderImportProducts, R"([{"id":"c-1","name":"Acme Ltd","email":null}])",
                                               R"([{"id":"so-9","number":"so-9"}])", false, "2026-02-01"));
    const json expected = json::parse(R"({"entity":"sales_orders","issues":[
        {"field":"sku","message":"1 row with blank or unmatched SKUs will be skipped.","row":1,"severity":"warning"}],
      "rows":[{"autoCreatedCustomers":[],"autoCreatedProducts":[],"customerId":"c-1","customerName":"Acme Ltd",
        "date":"2026-02-01","lines":[
          {"description":"Widget","productId":"p-1","quantity":2,"sku":"ABC-1","unitPrice":5},
          {"description":"Gadget","productId":"p-2","quantity":1,"sku":"XYZ-2","unitPrice":7.5}],
        "matchedExistingId":"so-9","number":"SO-9","paid":0,"remarks":"","salesRep":"","status":"open",
        "terms":"Due on receipt"}]})");
    EXPECT_EQ(got, expected) << got.dump();
}

TEST(ImportOrderOperationsTest, PurchaseRowsCarryReceivedAndCreatedProducts) {
    const json got = json::parse(domain_preview_purchase_order_import_json(
        "number,supplier,sku,quantity,total,status,expectedDate\n"
        "PO-1,north,ABC-1,4,,received,2026-03-01\n"
        "PO-2,north,OLD-1,,99.5,,\n",
        kOrderImportProducts, R"([{"id":"s-1","name":"North","email":"n@x.test"}])", "[]", false, "2026-02-01"));
    const json expected = json::parse(R"({"entity":"purchase_orders","issues":[
        {"field":"sku","message":"1 migration product will be created for purchase order totals without matching line items.","row":1,"severity":"warning"},
        {"field":"sku","message":"A migration purchase line will be created for PO-2 because no matching SKU was found.","row":3,"severity":"warning"}],
      "rows":[
        {"autoCreatedProducts":[{"name":"Migration purchase order line","sku":"MIGRATION-PURCHASE-ORDER-LINE"}],
         "date":"2026-02-01","expectedDate":"2026-03-01","lines":[
          {"description":"Widget","productId":"p-1","quantity":4,"received":4,"sku":"ABC-1","unitCost":3}],
         "matchedExistingId":null,"number":"PO-1","paid":0,"remarks":"","status":"received","supplierId":"s-1",
         "supplierName":"North"},
        {"autoCreatedProducts":[{"name":"Migration purchase order line","sku":"MIGRATION-PURCHASE-ORDER-LINE"}],
         "date":"2026-02-01","expectedDate":"2026-02-01","lines":[
          {"description":"Migration line for PO-2","productId":"MIGRATION-PURCHASE-ORDER-LINE","quantity":1,
           "received":0,"sku":"MIGRATION-PURCHASE-ORDER-LINE","unitCost":99.5}],
         "matchedExistingId":null,"number":"PO-2","paid":0,"remarks":"","status":"sent","supplierId":"s-1",
         "supplierName":"North"}]})");
    EXPECT_EQ(got, expected) << got.dump();
}

TEST(ImportOrderOperationsTest, UnreadableReferenceListsFailWithOneSentence) {
    const struct {
        const char* products;
        const char* parties;
        const char* orders;
    } cases[] = {{"[", "[]", "[]"}, {"[]", "{\"id\":", "[]"}, {"[]", "[]", "nope"}};
    for (const auto& c : cases) {
        EXPECT_THROW(domain_preview_sales_order_import_json("", c.products, c.parties, c.orders, false, ""),
                     DomainError)
            << c.products << c.parties << c.orders;
        EXPECT_THROW(domain_preview_purchase_order_import_json("", c.products, c.parties, c.orders, false, ""),
                     DomainError)
            << c.products << c.parties << c.orders;
    }
    // Parsed lists of another shape are empty lists, not failures.
    EXPECT_EQ(domain_preview_sales_order_import_json("", "{}", "null", "3", true, ""),
              "{\"entity\":\"sales_orders\",\"issues\":[],\"rows\":[]}");
}

}  // namespace
