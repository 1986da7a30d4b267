// The App's preview and the store's execution run the same rule: one fixture
// goes through the rule operation and through the store, and both answer alike.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/returns.hpp"
#include "orvik_store/stock/sale_return_location.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"

namespace preview_agreement_test {
namespace {

using nlohmann::json;
using orvik_store::store::Store;

constexpr const char* kCompany = "co-1";

json stored_movement(const std::string& id, const std::string& order, const std::string& product,
                     const std::string& type, double qty, const std::string& location, const std::string& created,
                     const std::optional<std::string>& deleted = std::nullopt) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", created},
            {"updated_at", created},
            {"version", 1},
            {"deleted_at", deleted ? json(*deleted) : json(nullptr)},
            {"number", "SM-" + id},
            {"date", created.substr(0, 10)},
            {"product_id", product},
            {"product", "Product " + product},
            {"type", type},
            {"qty", qty},
            {"location_id", location},
            {"location", location.empty() ? "" : "Shop " + location},
            {"related_document_id", order},
            {"related_document_type", "sales_order"},
            {"unit_cost", 1.0},
            {"note", ""}};
}

// The movements as the App holds and sends them.
std::string app_movements(Store& store) {
    json out = json::array();
    for (const auto& row : store.entity("stock_movements").all()) {
        out.push_back({{"id", row["id"]},
                       {"productId", row["product_id"]},
                       {"type", row["type"]},
                       {"qty", row["qty"]},
                       {"locationId", row["location_id"]},
                       {"location", row["location"]},
                       {"relatedDocumentId", row["related_document_id"]},
                       {"createdAt", row["created_at"]},
                       {"deletedAt", row["deleted_at"]}});
    }
    return out.dump();
}

// The location the preview puts most of the return at: the first of the
// largest portions.
std::optional<std::string> preview_location(const std::string& portions_json) {
    std::optional<std::string> location;
    double largest = 0;
    for (const auto& portion : json::parse(portions_json)) {
        const double quantity = portion["quantity"].get<double>();
        if (!location || quantity > largest) {
            location = portion["locationId"].get<std::string>();
            largest = quantity;
        }
    }
    return location;
}

TEST(PreviewAgreementTest, ReturnLocationsAgreeWithTheStore) {
    std::unique_ptr<Store> store = Store::open_memory(kCompany);
    auto movements = store->entity("stock_movements");
    for (const json& row : {
             stored_movement("m1", "so-1", "p1", "receipt", 20, "B", "2026-01-01T08:00:00.000Z"),
             stored_movement("m2", "so-1", "p1", "sale", -3, "B", "2026-01-02T09:00:00.000Z"),
             stored_movement("m3", "so-1", "p1", "sale", -4, "A", "2026-01-03T09:00:00.000Z"),
             stored_movement("m4", "so-1", "p1", "sales_return", 3, "A", "2026-01-04T09:00:00.000Z"),
             stored_movement("m5", "so-1", "p2", "sale", -2, "C", "2026-01-05T09:00:00.000Z"),
             stored_movement("m6", "so-1", "p2", "sale", -9, "D", "2026-01-06T09:00:00.000Z",
                             "2026-01-07T09:00:00.000Z"),
             stored_movement("m7", "so-2", "p1", "sale", -6, "", "2026-01-05T09:00:00.000Z"),
             stored_movement("m8", "so-3", "p4", "sale", -1, "E", "2026-01-02T09:00:00.000Z"),
             stored_movement("m9", "so-3", "p4", "sale", -1, "F", "2026-01-02T09:00:00.000Z"),
         })
        movements.save(row);
    const std::string app = app_movements(*store);

    const struct {
        const char* order;
        const char* product;
        double quantity;
        std::optional<std::string> location;  // what both roads must name
    } cases[] = {
        {"so-1", "p1", 1, "A"},           // newest sale first, its room left after the return
        {"so-1", "p1", 2, "A"},           // A 1, B 1: the first of equal portions
        {"so-1", "p1", 3, "B"},           // A holds 1, B takes the rest
        {"so-1", "p1", 10, "A"},          // what no location has room for goes to the first
        {"so-1", "p2", 5, "C"},           // the deleted sale does not count
        {"so-1", "p9", 2, "C"},           // no sale of the product: the order's last live sale
        {"so-2", "p1", 1, std::nullopt},  // sold from no location
        {"so-3", "p4", 2, "F"},           // equal times: the later id first; equal portions: the first
        {"so-9", "p1", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto preview =
            preview_location(orvik_bridge::api::domain::domain_allocate_return(app, c.order, c.product, c.quantity));
        const auto executed = orvik_store::stock::sale_return_location(*store, c.order, c.product, c.quantity);
        EXPECT_EQ(preview, executed) << c.order << " " << c.product << " " << c.quantity;
        EXPECT_EQ(executed, c.location) << c.order << " " << c.product << " " << c.quantity;
    }
}

}  // namespace
}  // namespace preview_agreement_test
