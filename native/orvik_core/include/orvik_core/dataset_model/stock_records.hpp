#pragma once
// Stock movements and inventory balances.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct StockMovement {
    ORVIK_DATASET_BASE_MEMBERS
    std::string number;
    std::string date;
    std::optional<std::string> occurredAt;
    std::string productId;
    std::string product;
    std::string type;
    double qty = 0;
    std::string locationId;
    std::optional<std::string> sublocationId;
    std::string location;
    std::optional<std::string> relatedDocumentId;
    std::optional<std::string> relatedDocumentLineId;
    std::optional<std::string> relatedDocumentType;
    std::optional<std::string> reasonCode;
    std::optional<double> quantityBefore;
    std::optional<double> quantityAfter;
    double unitCost = 0;
    std::string note;
    std::optional<std::string> sourceSystem;
    std::optional<std::string> sourceId;
    std::optional<JsonObject> sourceMetadata;
    std::optional<std::string> costLots;
    std::optional<std::string> costStatus;
    std::optional<std::string> recordedByUserId;
    std::optional<std::string> recordedBy;

    ORVIK_DATASET_RECORD(StockMovement)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("number", self.number);
        visit("date", self.date);
        visit("occurredAt", self.occurredAt);
        visit("productId", self.productId);
        visit("product", self.product);
        visit("type", self.type);
        visit("qty", self.qty);
        visit("locationId", self.locationId);
        visit("sublocationId", self.sublocationId);
        visit("location", self.location);
        visit("relatedDocumentId", self.relatedDocumentId);
        visit("relatedDocumentLineId", self.relatedDocumentLineId);
        visit("relatedDocumentType", self.relatedDocumentType);
        visit("reasonCode", self.reasonCode);
        visit("quantityBefore", self.quantityBefore);
        visit("quantityAfter", self.quantityAfter);
        visit("unitCost", self.unitCost);
        visit("note", self.note);
        visit("sourceSystem", self.sourceSystem);
        visit("sourceId", self.sourceId);
        visit("sourceMetadata", self.sourceMetadata);
        visit("costLots", self.costLots);
        visit("costStatus", self.costStatus);
        visit("recordedByUserId", self.recordedByUserId);
        visit("recordedBy", self.recordedBy);
    }
};

struct InventoryBalance {
    ORVIK_DATASET_BASE_MEMBERS
    std::string productId;
    std::string locationId;
    std::optional<std::string> sublocationId;
    double quantityOnHand = 0;
    double quantityReserved = 0;
    double quantityAvailable = 0;
    double averageCost = 0;

    ORVIK_DATASET_RECORD(InventoryBalance)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("productId", self.productId);
        visit("locationId", self.locationId);
        visit("sublocationId", self.sublocationId);
        visit("quantityOnHand", self.quantityOnHand);
        visit("quantityReserved", self.quantityReserved);
        visit("quantityAvailable", self.quantityAvailable);
        visit("averageCost", self.averageCost);
    }
};

}  // namespace orvik_core::dataset_model
