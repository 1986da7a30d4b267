#include "orvik_store/store/repositories.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::store {
namespace {

using nlohmann::json;
using test_support::kCompany;
using test_support::order_line;
using test_support::RecordingSink;
using test_support::sales_order;
using test_support::SinkLog;

std::vector<std::string> ids_of(const std::vector<json>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row["id"]);
    return ids;
}

class DocumentRepositoryTest : public ::testing::Test {
  protected:
    std::unique_ptr<store::Store> store = store::Store::open_memory(kCompany);
    std::shared_ptr<SinkLog> header_log = std::make_shared<SinkLog>();
    std::shared_ptr<SinkLog> line_log = std::make_shared<SinkLog>();

    DocumentRepository recorded_orders() {
        int made = 0;
        return store->sales_orders().with_mutations([&]() -> std::unique_ptr<outbox::MutationSink> {
            return std::make_unique<RecordingSink>(++made == 1 ? header_log : line_log);
        });
    }

    std::vector<std::string> line_records() const {
        std::vector<std::string> out;
        for (const auto& r : line_log->records) out.push_back(r.operation + ":" + r.record_id);
        return out;
    }
};

TEST_F(DocumentRepositoryTest, NamesAreCheckedLineTableFirst) {
    try {
        DocumentRepository(*store, "nope_header", "sales_order_lines", "order_id");
        FAIL();
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::UnknownColumn) << "the column is checked before the header";
        EXPECT_EQ(error.table(), "sales_order_lines");
        EXPECT_EQ(error.column(), "order_id");
    }
    try {
        DocumentRepository(*store, "sales_orders", "nope_lines", "order_id");
        FAIL();
    } catch (const StoreError& error) {
        EXPECT_EQ(error.table(), "nope_lines");
    }
    try {
        DocumentRepository(*store, "nope_header", "sales_order_lines", "sales_order_id");
        FAIL();
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::UnknownTable);
        EXPECT_EQ(error.table(), "nope_header");
    }
    for (auto make : {&store::Store::sales_orders, &store::Store::sales_quotes, &store::Store::purchase_orders})
        EXPECT_NO_THROW(((*store).*make)());
    EXPECT_EQ(store->sales_quotes().parent_column(), "sales_quote_id");
    EXPECT_EQ(store->purchase_orders().lines().table().name, "purchase_order_lines");
}

TEST_F(DocumentRepositoryTest, SavingReplacesTheLines) {
    store->sales_orders().save_with_lines(sales_order("so-1"), "so-1",
                                          {order_line("A", "so-1", 1), order_line("C", "so-1", 2)});
    auto receiver = store->changes().subscribe();
    auto orders = recorded_orders();
    auto a = order_line("A", "so-1", 1);
    a["description"] = "Changed";
    a["version"] = 2;
    orders.save_with_lines(sales_order("so-1", 2), "so-1", {a, order_line("B", "so-1", 2)});

    EXPECT_EQ(ids_of(orders.lines_for("so-1")), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(orders.lines().by_id("A").value()["description"], "Changed");
    EXPECT_FALSE(orders.lines().by_id("C")) << "a removed line is deleted from the table";
    EXPECT_EQ(line_records(), (std::vector<std::string>{"update:A", "insert:B", "delete:C"}));
    EXPECT_FALSE(line_log->records[2].row.has_value()) << "a delete carries no row";
    ASSERT_EQ(header_log->records.size(), 1u);
    EXPECT_EQ(header_log->records[0].operation, "update");
    // The line sink saw C before it went.
    EXPECT_NE(std::find(line_log->calls.begin(), line_log->calls.end(), "before_upsert:sales_order_lines:C"),
              line_log->calls.end());
    auto received = receiver.try_receive();
    ASSERT_EQ(received.status, store::Receiver::Status::Message);
    EXPECT_EQ(received.tables, (store::TableSet{"sales_order_lines", "sales_orders"}));
}

TEST_F(DocumentRepositoryTest, HeaderAndLineHooksRunInSaveOrder) {
    store->sales_orders().save_with_lines(sales_order("so-1"), "so-1",
                                          {order_line("A", "so-1", 1), order_line("C", "so-1", 2)});
    // One log for both sinks shows how the header and line steps interleave.
    auto orders = store->sales_orders().with_mutations(
        [&]() -> std::unique_ptr<outbox::MutationSink> { return std::make_unique<RecordingSink>(line_log); });
    orders.save_with_lines(sales_order("so-1", 2), "so-1", {order_line("A", "so-1", 1), order_line("B", "so-1", 2)});
    EXPECT_EQ(line_log->calls, (std::vector<std::string>{
                                   "before_write",
                                   "before_upsert:sales_orders:so-1",    // header upsert
                                   "before_upsert:sales_order_lines:C",  // removed line, then DELETE
                                   "before_write",
                                   "before_upsert:sales_order_lines:A",
                                   "before_write",
                                   "before_upsert:sales_order_lines:B",
                                   "record:sales_orders:so-1",  // header record before any line record
                                   "record:sales_order_lines:A",
                                   "record:sales_order_lines:B",
                                   "record:sales_order_lines:C",
                               }));
}

TEST_F(DocumentRepositoryTest, SavingWithoutLinesDeletesAllStoredLines) {
    store->sales_orders().save_with_lines(sales_order("so-1"), "so-1",
                                          {order_line("A", "so-1", 1), order_line("B", "so-1", 2)});
    recorded_orders().save_with_lines(sales_order("so-1", 2), "so-1", {});
    EXPECT_EQ(test_support::count_rows(*store, "sales_order_lines"), 0);
    EXPECT_EQ(line_records(), (std::vector<std::string>{"delete:A", "delete:B"}));
}

TEST_F(DocumentRepositoryTest, SoftDeletedLineIsNotAPreviousLine) {
    auto gone = order_line("G", "so-1", 2);
    gone["deleted_at"] = test_support::kStamp;
    store->sales_orders().save_with_lines(sales_order("so-1"), "so-1", {order_line("A", "so-1", 1), gone});
    recorded_orders().save_with_lines(sales_order("so-1", 2), "so-1", {order_line("A", "so-1", 1)});
    EXPECT_TRUE(store->entity("sales_order_lines").by_id("G")) << "the soft-deleted line stays";
    EXPECT_EQ(line_records(), (std::vector<std::string>{"update:A"}));
}

TEST_F(DocumentRepositoryTest, LinesWithoutTextIdAreWrittenButNotRecorded) {
    auto line = order_line("x", "so-1", 1);
    line.erase("id");
    // Without an id the row cannot be inserted (id is NOT NULL), so use the
    // record side only: a numeric id is written but never recorded.
    line["id"] = 42;
    recorded_orders().save_with_lines(sales_order("so-1"), "so-1", {line});
    EXPECT_EQ(test_support::count_rows(*store, "sales_order_lines"), 1);
    EXPECT_TRUE(line_log->records.empty());
}

TEST_F(DocumentRepositoryTest, RefusedLineLeavesTheStoredDocumentUnchanged) {
    store->sales_orders().save_with_lines(sales_order("so-1"), "so-1",
                                          {order_line("A", "so-1", 1), order_line("B", "so-1", 2)});
    auto header = sales_order("so-1", 2);
    header["customer"] = "Changed";
    auto bad = order_line("C", "so-1", 3);
    bad["colour"] = "red";
    EXPECT_THROW(recorded_orders().save_with_lines(header, "so-1", {order_line("A", "so-1", 1), bad}), StoreError);
    EXPECT_EQ(store->entity("sales_orders").by_id("so-1").value()["customer"], "Ada");
    EXPECT_EQ(ids_of(store->sales_orders().lines_for("so-1")), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(line_log->records.empty());
    EXPECT_TRUE(header_log->records.empty());

    outbox::record_retirement(*store, "sales_order_lines", "R");
    EXPECT_THROW(store->sales_orders().save_with_lines(header, "so-1", {order_line("R", "so-1", 1)}), StoreError);
    EXPECT_EQ(ids_of(store->sales_orders().lines_for("so-1")), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(store->entity("sales_orders").by_id("so-1").value()["customer"], "Ada")
        << "the header upserted before the refused line went back";
}

TEST_F(DocumentRepositoryTest, WritePolicyRefusesTheWholeDocument) {
    auto orders = recorded_orders().with_write_policy("Only the hub edits orders.");
    try {
        orders.save_with_lines(sales_order("so-1"), "so-1", {order_line("A", "so-1", 1)});
        FAIL();
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::WriteRefused);
        EXPECT_STREQ(error.what(), "Only the hub edits orders.");
    }
    EXPECT_EQ(test_support::count_rows(*store, "sales_orders"), 0);
    EXPECT_EQ(orders.lines().ask_write_policy(), "Only the hub edits orders.");
    EXPECT_FALSE(store->sales_orders().with_write_policy(std::nullopt).header().ask_write_policy());
}

TEST_F(DocumentRepositoryTest, LinesForOrdersByLineNumberWithinTheCompany) {
    auto foreign = order_line("F", "so-1", 0);
    foreign["company_id"] = "co-2";
    auto deleted = order_line("D", "so-1", 1);
    deleted["deleted_at"] = test_support::kStamp;
    store->entity("sales_order_lines")
        .save_all(
            {order_line("L3", "so-1", 3), order_line("L1", "so-1", 1), foreign, deleted, order_line("O", "so-2", 2)});
    EXPECT_EQ(ids_of(store->sales_orders().lines_for("so-1")), (std::vector<std::string>{"L1", "L3"}));
}

TEST_F(DocumentRepositoryTest, NextNumberCountsEveryRow) {
    const auto first = store->sales_orders().next_number("SO");
    EXPECT_EQ(first.rfind("SO-", 0), 0u) << first;
    auto foreign = sales_order("so-9");
    foreign["company_id"] = "co-2";
    foreign["number"] = "SO-0041";
    auto deleted = sales_order("so-8");
    deleted["number"] = "SO-0007";
    deleted["deleted_at"] = test_support::kStamp;
    store->entity("sales_orders").save_all({foreign, deleted});
    EXPECT_EQ(store->sales_orders().next_number("SO"), "SO-0042");
}

TEST_F(DocumentRepositoryTest, WithMutationsGivesEachRepositoryItsOwnSink) {
    int made = 0;
    auto orders = store->sales_orders().with_mutations([&] {
        ++made;
        return std::make_unique<outbox::NullMutationSink>();
    });
    EXPECT_EQ(made, 2);
    EXPECT_NE(&orders.header().sink(), &orders.lines().sink());
}

// --- products ---------------------------------------------------------------

TEST(VariantProductTest, FilledFromAProductRow) {
    const auto plain = to_variant_product({{"id", "p-1"}, {"sku", "S1"}, {"is_active", true}});
    EXPECT_EQ(plain.id, "p-1");
    EXPECT_EQ(plain.sku, "S1");
    EXPECT_TRUE(plain.active);
    EXPECT_FALSE(plain.option_values);
    EXPECT_FALSE(plain.modifier_group_ids);

    EXPECT_FALSE(to_variant_product({{"is_active", 1}}).active) << "a number is not the boolean true";
    EXPECT_EQ(to_variant_product({{"id", 5}}).id, "");

    const auto variant = to_variant_product({{"id", "p-2"},
                                             {"deleted_at", test_support::kStamp},
                                             {"parent_product_id", "p-1"},
                                             {"option_values", R"({"size":"L","n":2})"},
                                             {"modifier_group_ids", R"(["g1",3,"g2"])"}});
    EXPECT_EQ(variant.deleted_at, test_support::kStamp);
    EXPECT_EQ(variant.parent_product_id, "p-1");
    ASSERT_TRUE(variant.option_values);
    EXPECT_EQ(*variant.option_values,
              (std::map<std::string, std::optional<std::string>>{{"n", std::nullopt}, {"size", "L"}}));
    EXPECT_EQ(variant.modifier_group_ids, (std::vector<std::string>{"g1", "g2"}));

    EXPECT_FALSE(to_variant_product({{"modifier_group_ids", "not json"}}).modifier_group_ids);
    EXPECT_FALSE(to_variant_product({{"modifier_group_ids", R"({"a":1})"}}).modifier_group_ids);
    EXPECT_FALSE(to_variant_product({{"option_values", "[1]"}}).option_values);
}

TEST(ProductsRepositoryTest, SellableKeepsParentsInStoredForm) {
    auto store = store::Store::open_memory(kCompany);
    auto parent = test_support::product("p-parent");
    parent["option_values"] = R"({"size":null})";
    auto child = test_support::product("p-child");
    child["parent_product_id"] = "p-parent";
    auto empty_parent = test_support::product("p-empty");
    empty_parent["parent_product_id"] = "";
    auto inactive = test_support::product("p-inactive");
    inactive["is_active"] = false;
    store->entity("products").save_all({parent, child, empty_parent, inactive});

    const auto sellable = store->products().sellable();
    EXPECT_EQ(ids_of(sellable), (std::vector<std::string>{"p-parent", "p-empty", "p-inactive"}));
    EXPECT_EQ(sellable[0], store->entity("products").by_id("p-parent").value());
}

TEST(ProductsRepositoryTest, SearchFindsProductsOfTheCompany) {
    auto store = store::Store::open_memory(kCompany);
    store->entity("products")
        .save_all({test_support::product("p-1", "Blue Widget"), test_support::product("p-2", "Red Gadget")});
    EXPECT_EQ(store->products().search_ids("widg"), std::vector<std::string>{"p-1"});
    EXPECT_EQ(store->search_ids("product", "gadget"), std::vector<std::string>{"p-2"});
}

TEST(WorkspaceSearchOfTheStore, EveryColumnOfEverySourceIsSearchable) {
    auto store = store::Store::open_memory(kCompany);
    auto product = test_support::product("p-1", "Mug");
    product.update({{"barcode", "600123"}, {"brand", "Kilima"}, {"category", "Kitchen"}, {"description", "Stoneware"}});
    store->entity("products").save(product);
    const json common = {{"company_id", kCompany},
                         {"created_at", test_support::kStamp},
                         {"updated_at", test_support::kStamp},
                         {"version", 1}};
    auto customer = common;
    customer.update({{"id", "k-1"},
                     {"name", "Amani"},
                     {"contact_name", "Zuri"},
                     {"phone", "0711"},
                     {"email", "amani@example.com"},
                     {"billing_address", "Baobab Road"}});
    store->entity("customers").save(customer);
    auto supplier = common;
    supplier.update({{"id", "s-1"},
                     {"name", "Shamba"},
                     {"contact", "Juma"},
                     {"phone", "0722"},
                     {"email", "shamba@example.com"},
                     {"address", "Mombasa"}});
    store->entity("suppliers").save(supplier);

    struct Case {
        const char* type;
        const char* query;
        const char* id;
    };
    const Case cases[] = {
        {"product", "mug", "p-1"},     {"product", "sku-p", "p-1"},   {"product", "600123", "p-1"},
        {"product", "kilima", "p-1"},  {"product", "kitchen", "p-1"}, {"product", "stoneware", "p-1"},
        {"customer", "amani", "k-1"},  {"customer", "zuri", "k-1"},   {"customer", "0711", "k-1"},
        {"customer", "amani@", "k-1"}, {"customer", "baobab", "k-1"}, {"supplier", "shamba", "s-1"},
        {"supplier", "juma", "s-1"},   {"supplier", "0722", "s-1"},   {"supplier", "mombasa", "s-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store->search_ids(c.type, c.query), std::vector<std::string>{c.id}) << c.type << " " << c.query;

    // A partial save that soft-deletes takes the record out; clearing it brings it back.
    store->entity("suppliers").save({{"id", "s-1"}, {"deleted_at", test_support::kStamp}, {"version", 2}});
    EXPECT_TRUE(store->search_ids("supplier", "juma").empty());
    store->entity("suppliers").save({{"id", "s-1"}, {"deleted_at", nullptr}, {"version", 3}});
    EXPECT_EQ(store->search_ids("supplier", "juma"), std::vector<std::string>{"s-1"});
}

}  // namespace
}  // namespace orvik_store::store
