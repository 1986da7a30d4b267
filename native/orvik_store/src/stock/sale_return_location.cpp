#include "orvik_store/stock/sale_return_location.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::stock {

namespace {

using nlohmann::json;
using orvik_core::stock::LocatedMovement;

// A stored movement under the keys the allocation reads.
json located_form(const json& row) {
    static constexpr std::pair<const char*, const char*> kKeys[] = {{"id", "id"},
                                                                    {"product_id", "productId"},
                                                                    {"type", "type"},
                                                                    {"qty", "qty"},
                                                                    {"location_id", "locationId"},
                                                                    {"location", "location"},
                                                                    {"related_document_id", "relatedDocumentId"},
                                                                    {"created_at", "createdAt"},
                                                                    {"deleted_at", "deletedAt"}};
    json located = json::object();
    for (const auto& [column, key] : kKeys) {
        auto value = row.find(column);
        if (value != row.end()) located[key] = *value;
    }
    return located;
}

}  // namespace

std::vector<LocatedMovement> located_movements(store::Store& store) {
    std::vector<LocatedMovement> movements;
    for (const auto& row : store.entity("stock_movements").all()) {
        movements.push_back(LocatedMovement::from_value(located_form(row)));
    }
    std::stable_sort(movements.begin(), movements.end(), [](const LocatedMovement& a, const LocatedMovement& b) {
        if (a.created_at != b.created_at) return a.created_at < b.created_at;
        return a.id < b.id;
    });
    return movements;
}

std::optional<std::string> sale_return_location(store::Store& store, std::string_view sales_order_id,
                                                std::string_view product_id, double quantity) {
    auto portions = orvik_core::stock::allocate_return(located_movements(store), std::string(sales_order_id),
                                                       std::string(product_id), quantity);
    const orvik_core::stock::ReturnPortion* largest = nullptr;
    for (const auto& portion : portions) {
        if (largest == nullptr || portion.quantity > largest->quantity) largest = &portion;
    }
    if (largest == nullptr) return std::nullopt;
    return largest->location_id;
}

}  // namespace orvik_store::stock
