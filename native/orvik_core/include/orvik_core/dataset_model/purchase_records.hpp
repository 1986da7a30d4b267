#pragma once
// Purchase orders, with their lines inside them.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct PurchaseOrderLine {
    std::string id;
    std::optional<std::string> discountType;
    std::optional<double> discountValue;
    std::optional<std::string> documentLineNote;
    std::optional<double> lineNumber;
    std::string productId;
    std::optional<std::string> sourceLocationId;
    std::optional<std::string> sourceSublocationId;
    std::string sku;
    std::string description;
    std::optional<std::string> taxCodeId;
    double quantity = 0;
    double received = 0;
    std::optional<std::string> unitId;
    double unitCost = 0;
    double lineTotal = 0;
    std::optional<std::string> productUnitId;
    std::optional<std::string> unitName;
    std::optional<double> unitFactor;

    ORVIK_DATASET_RECORD(PurchaseOrderLine)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("discountType", self.discountType);
        visit("discountValue", self.discountValue);
        visit("documentLineNote", self.documentLineNote);
        visit("lineNumber", self.lineNumber);
        visit("productId", self.productId);
        visit("sourceLocationId", self.sourceLocationId);
        visit("sourceSublocationId", self.sourceSublocationId);
        visit("sku", self.sku);
        visit("description", self.description);
        visit("taxCodeId", self.taxCodeId);
        visit("quantity", self.quantity);
        visit("received", self.received);
        visit("unitId", self.unitId);
        visit("unitCost", self.unitCost);
        visit("lineTotal", self.lineTotal);
        visit("productUnitId", self.productUnitId);
        visit("unitName", self.unitName);
        visit("unitFactor", self.unitFactor);
    }
};

struct PurchaseOrder {
    ORVIK_DATASET_BASE_MEMBERS
    std::string number;
    std::string date;
    std::string expectedDate;
    std::optional<std::string> paymentTermId;
    std::optional<std::string> requestedBy;
    std::optional<std::string> shipToLocationId;
    std::string supplierId;
    std::optional<std::string> supplierAddressId;
    std::optional<std::string> supplierReference;
    std::string supplier;
    std::string status;
    std::optional<std::string> taxCodeId;
    std::string remarks;
    double subtotal = 0;
    double tax = 0;
    double freight = 0;
    double total = 0;
    double paid = 0;
    std::vector<PurchaseOrderLine> lines;
    std::optional<std::string> sourceSystem;
    std::optional<std::string> sourceId;
    std::optional<JsonObject> sourceMetadata;

    ORVIK_DATASET_RECORD(PurchaseOrder)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("number", self.number);
        visit("date", self.date);
        visit("expectedDate", self.expectedDate);
        visit("paymentTermId", self.paymentTermId);
        visit("requestedBy", self.requestedBy);
        visit("shipToLocationId", self.shipToLocationId);
        visit("supplierId", self.supplierId);
        visit("supplierAddressId", self.supplierAddressId);
        visit("supplierReference", self.supplierReference);
        visit("supplier", self.supplier);
        visit("status", self.status);
        visit("taxCodeId", self.taxCodeId);
        visit("remarks", self.remarks);
        visit("subtotal", self.subtotal);
        visit("tax", self.tax);
        visit("freight", self.freight);
        visit("total", self.total);
        visit("paid", self.paid);
        visit("lines", self.lines);
        visit("sourceSystem", self.sourceSystem);
        visit("sourceId", self.sourceId);
        visit("sourceMetadata", self.sourceMetadata);
    }
};

}  // namespace orvik_core::dataset_model
