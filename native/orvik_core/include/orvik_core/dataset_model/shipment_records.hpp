#pragma once
// Shipments of sales orders, with their lines inside them.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct ShipmentLine {
    std::string id;
    std::string productId;
    std::string sku;
    std::string description;
    double quantity = 0;
    std::string packageNumber;

    ORVIK_DATASET_RECORD(ShipmentLine)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("productId", self.productId);
        visit("sku", self.sku);
        visit("description", self.description);
        visit("quantity", self.quantity);
        visit("packageNumber", self.packageNumber);
    }
};

struct Shipment {
    ORVIK_DATASET_BASE_MEMBERS
    std::string number;
    std::string salesOrderId;
    std::string status;
    std::string shippedAt;
    std::string carrier;
    std::string method;
    std::string trackingNumber;
    std::string trackingUrl;
    std::optional<std::string> shippingAddressId;
    std::string shippingAddress;
    std::string packageNumber;
    std::string remarks;
    std::optional<std::string> cancelledAt;
    std::string cancelReason;
    std::vector<ShipmentLine> lines;

    ORVIK_DATASET_RECORD(Shipment)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("number", self.number);
        visit("salesOrderId", self.salesOrderId);
        visit("status", self.status);
        visit("shippedAt", self.shippedAt);
        visit("carrier", self.carrier);
        visit("method", self.method);
        visit("trackingNumber", self.trackingNumber);
        visit("trackingUrl", self.trackingUrl);
        visit("shippingAddressId", self.shippingAddressId);
        visit("shippingAddress", self.shippingAddress);
        visit("packageNumber", self.packageNumber);
        visit("remarks", self.remarks);
        visit("cancelledAt", self.cancelledAt);
        visit("cancelReason", self.cancelReason);
        visit("lines", self.lines);
    }
};

}  // namespace orvik_core::dataset_model
