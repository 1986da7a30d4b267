// The receiving status of a purchase order.

#include <nlohmann/json.hpp>

#include "api/domain/domain_rules_reading.hpp"
#include "orvik_bridge/api/domain/domain_rules.hpp"
#include "orvik_core/purchasing/purchase_order_actions.hpp"

namespace orvik_bridge::api::domain {

namespace purchasing = orvik_core::purchasing;

std::string domain_purchase_order_fulfillment_status(const std::string& purchase_order_id, const std::string& lines,
                                                     const std::string& movements) {
    const auto progress = parse_list(lines, "lines", [](const Record& r) {
        purchasing::PurchaseOrderLineProgress line;
        line.product_id = r.text("product_id");
        line.ordered = r.number("ordered");
        line.received = r.number("received");
        return line;
    });
    const auto moves = parse_list(movements, "movements", [](const Record& r) {
        purchasing::PurchaseOrderMovement m;
        m.related_document_id = r.optional_text("reference_id");
        m.type = r.text("kind");
        return m;
    });
    return purchasing::purchase_order_fulfillment_status(purchase_order_id, progress, moves);
}

}  // namespace orvik_bridge::api::domain
