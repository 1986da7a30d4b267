// Where returned goods go back into stock.

#include <nlohmann/json.hpp>

#include "api/domain/domain_rules_reading.hpp"
#include "orvik_bridge/api/domain/domain_rules.hpp"
#include "orvik_core/stock/return_locations.hpp"

namespace orvik_bridge::api::domain {

namespace stock = orvik_core::stock;

std::string domain_allocate_return(const std::string& movements, const std::string& order_id,
                                   const std::string& product_id, double quantity) {
    // Every key may be missing; a key that is there must have its kind.
    const auto located = parse_list(movements, "movements", [](const Record& r) {
        for (const char* key : {"id", "productId", "type", "locationId", "location", "createdAt"}) r.text_or_empty(key);
        r.optional_text("relatedDocumentId");
        r.optional_text("deletedAt");
        return stock::LocatedMovement::from_value(r.raw());
    });
    return stock::portions_text(stock::allocate_return(located, order_id, product_id, quantity));
}

}  // namespace orvik_bridge::api::domain
