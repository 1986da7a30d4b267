// A return previewed in the App and the same return executed by the store
// plan the same quantities and place them at the same locations.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/returns.hpp"
#include "orvik_store/operation_receipts/returns.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"

namespace return_preview_agreement_test {
namespace {

using nlohmann::json;
using orvik_store::store::Store;
namespace domain = orvik_bridge::api::domain;

constexpr const char* kCompany = "co-1";
constexpr const char* kStamp = "2026-01-05T10:00:00.000Z";

json common(const std::string& id) {
    return {{"id", id}, {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp}, {"version", 1}};
}

json with(json row, const json& fields) {
    row.update(fields);
    return row;
}

json movement(const std::string& id, const std::string& product, const std::string& type, double qty,
              const std::string& location, const std::string& created, const json& line_id = nullptr) {
    return with(common(id), {{"created_at", created},
                             {"number", "SM-" + id},
                             {"date", "2026-01-05"},
                             {"product_id", product},
                             {"product", "Product " + product},
                             {"type", type},
                             {"reason_code", ""},
                             {"qty", qty},
                             {"location_id", location},
                             {"location", "Shop " + location},
                             {"related_document_id", "so-1"},
                             {"related_document_type", "sales_order"},
                             {"related_document_line_id", line_id},
                             {"unit_cost", 1.0},
                             {"note", ""}});
}

json order_line(const std::string& id, const std::string& product, double quantity, int number) {
    return with(common(id), {{"sales_order_id", "so-1"},
                             {"line_number", number},
                             {"product_id", product},
                             {"sku", product},
                             {"description", product},
                             {"quantity", quantity},
                             {"unit_price", 1.0},
                             {"line_total", quantity}});
}

std::unique_ptr<Store> shop() {
    auto store = Store::open_memory(kCompany);
    store->entity("app_users")
        .save(
            with(common("u-1"), {{"name", "Ann"}, {"email", "ann@shop.test"}, {"role", "manager"}, {"is_active", 1}}));
    for (const char* id : {"p1", "p2"})
        store->entity("products").save(with(common(id), {{"sku", id}, {"name", id}, {"unit_cost", 1.0}}));
    store->entity("sales_orders")
        .save(with(common("so-1"), {{"number", "SO-1"},
                                    {"date", "2026-01-05"},
                                    {"customer_id", "c-1"},
                                    {"customer", "Ada"},
                                    {"status", "fulfilled"},
                                    {"paid", 0.0}}));
    auto lines = store->entity("sales_order_lines");
    lines.save(order_line("l-1", "p1", 3, 1));
    lines.save(order_line("l-2", "p2", 2, 2));
    lines.save(order_line("l-3", "p1", 1, 3));
    auto movements = store->entity("stock_movements");
    movements.save(movement("m1", "p1", "sale", -2, "A", "2026-01-05T10:00:00.000Z"));
    movements.save(movement("m2", "p1", "sale", -2, "B", "2026-01-05T10:01:00.000Z"));
    movements.save(movement("m3", "p2", "sale", -2, "A", "2026-01-05T10:02:00.000Z"));
    movements.save(movement("m4", "p1", "sales_return", 1, "B", "2026-01-06T10:00:00.000Z", "l-1"));
    return store;
}

// The order, its lines and its movements as the App holds them.
struct AppView {
    domain::DomainReturnSalesOrder order{"so-1", domain::DomainJsValue::of_number(0)};
    std::vector<domain::DomainReturnOrderLine> lines;
    std::vector<domain::DomainReturnStockMovement> movements;
    std::string located;  // the movements as the allocation preview reads them
};

AppView app_view(Store& store) {
    AppView view;
    for (const auto& row : store.entity("sales_order_lines").all())
        view.lines.push_back({row["id"], row["product_id"], row["quantity"].get<double>(), 1, true});
    json located = json::array();
    for (const auto& row : store.entity("stock_movements").all()) {
        const json line = row["related_document_line_id"];
        view.movements.push_back(
            {row["note"], row["product_id"], domain::DomainJsValue::from(row["qty"]),
             row["related_document_id"].get<std::string>(), row["type"],
             line.is_string() ? std::optional<std::string>(line.get<std::string>()) : std::nullopt});
        located.push_back({{"id", row["id"]},
                           {"productId", row["product_id"]},
                           {"type", row["type"]},
                           {"qty", row["qty"]},
                           {"locationId", row["location_id"]},
                           {"location", row["location"]},
                           {"relatedDocumentId", row["related_document_id"]},
                           {"createdAt", row["created_at"]},
                           {"deletedAt", row["deleted_at"]}});
    }
    view.located = located.dump();
    return view;
}

TEST(ReturnPreviewAgreementTest, TheStoreReturnsWhatThePreviewPlannedWhereItPlacedIt) {
    auto store = shop();
    const AppView view = app_view(*store);
    std::map<std::string, double> product_room;
    for (const auto& e : domain::domain_returnable_by_product(view.order, "fulfilled", view.lines, view.movements))
        product_room[e.product_id] = e.quantity;
    std::map<std::string, double> line_room;
    for (const auto& e : domain::domain_line_room(view.order, "fulfilled", view.lines, view.movements))
        line_room[e.line_id] = e.quantity;
    const std::vector<domain::DomainReturnRequestLine> requests = {
        {"restock", "p1", domain::DomainJsValue::of_number(2), "l-3"},
        {"discard", "p2", domain::DomainJsValue::of_number(5), std::nullopt},
    };
    const auto plan = domain::domain_plan_return(requests, product_room, line_room);
    ASSERT_EQ(plan.size(), 2u);

    const json payload = {{"salesOrderId", "so-1"},
                          {"lines",
                           {{{"productId", "p1"}, {"quantity", 2}, {"lineId", "l-3"}},
                            {{"productId", "p2"}, {"quantity", 5}, {"disposition", "discard"}}}}};
    const json context = {{"cloudCommandId", "r1"},
                          {"custodyGrant", nullptr},
                          {"authorityEpoch", 1},
                          {"hubSequence", 1},
                          {"payloadHash", "hash-r1"}};
    const json result = store->transaction([&](Store& s) {
        return orvik_store::operation_receipts::execute_sale_return(s, "u-1", "dev-1", "r1", payload, context);
    });

    // Per plan line, the portions the preview allocates, in order, against
    // the executed "sales_return" movements of that line.
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const json portions =
            json::parse(domain::domain_allocate_return(view.located, "so-1", plan[i].product_id, plan[i].quantity));
        json executed = json::array();
        const std::string prefix = "cloud-return-r1-" + std::to_string(i + 1);
        for (const auto& entry : result["writes"]) {
            const json& row = entry["row"];
            const std::string id = row["id"];
            if (row["type"] != "sales_return" || (id != prefix && id.rfind(prefix + "-", 0) != 0)) continue;
            EXPECT_EQ(row["related_document_line_id"], plan[i].line_id ? json(*plan[i].line_id) : json(nullptr));
            executed.push_back(
                {{"locationId", row["location_id"]}, {"location", row["location"]}, {"quantity", row["qty"]}});
        }
        EXPECT_FALSE(executed.empty()) << plan[i].product_id;
        EXPECT_EQ(executed, portions) << plan[i].product_id;
    }
}

}  // namespace
}  // namespace return_preview_agreement_test
