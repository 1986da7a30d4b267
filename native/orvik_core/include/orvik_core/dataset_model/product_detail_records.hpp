#pragma once
// What hangs off a product: pictures, bill-of-materials components, prices and price levels, pack units and supplier
// products.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct ProductImage {
    ORVIK_DATASET_BASE_MEMBERS
    std::string productId;
    std::string mediaId;
    std::string role;
    double sortOrder = 0;
    std::string altText;
    std::string originalFilename;
    std::string contentType;
    double byteSize = 0;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<std::string> checksumSha256;
    std::string status;

    ORVIK_DATASET_RECORD(ProductImage)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("productId", self.productId);
        visit("mediaId", self.mediaId);
        visit("role", self.role);
        visit("sortOrder", self.sortOrder);
        visit("altText", self.altText);
        visit("originalFilename", self.originalFilename);
        visit("contentType", self.contentType);
        visit("byteSize", self.byteSize);
        visit("width", self.width);
        visit("height", self.height);
        visit("checksumSha256", self.checksumSha256);
        visit("status", self.status);
    }
};

struct ProductBomComponent {
    ORVIK_DATASET_BASE_MEMBERS
    std::string assemblyProductId;
    std::string componentProductId;
    double quantityPerBuild = 0;
    std::optional<double> wastePercent;
    std::optional<double> lineNumber;

    ORVIK_DATASET_RECORD(ProductBomComponent)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("assemblyProductId", self.assemblyProductId);
        visit("componentProductId", self.componentProductId);
        visit("quantityPerBuild", self.quantityPerBuild);
        visit("wastePercent", self.wastePercent);
        visit("lineNumber", self.lineNumber);
    }
};

struct ProductPrice {
    ORVIK_DATASET_BASE_MEMBERS
    std::string productId;
    std::string priceLevelId;
    double unitPrice = 0;
    std::string currency;
    bool isDefault = false;
    std::optional<std::string> effectiveFrom;
    std::optional<std::string> effectiveTo;
    std::optional<std::string> productUnitId;
    std::optional<double> minQuantity;

    ORVIK_DATASET_RECORD(ProductPrice)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("productId", self.productId);
        visit("priceLevelId", self.priceLevelId);
        visit("unitPrice", self.unitPrice);
        visit("currency", self.currency);
        visit("isDefault", self.isDefault);
        visit("effectiveFrom", self.effectiveFrom);
        visit("effectiveTo", self.effectiveTo);
        visit("productUnitId", self.productUnitId);
        visit("minQuantity", self.minQuantity);
    }
};

struct PriceLevel {
    ORVIK_DATASET_BASE_MEMBERS
    std::string name;
    std::string currency;
    bool isDefault = false;
    bool isActive = false;
    std::optional<std::string> status;
    std::optional<std::string> pricingMode;
    std::optional<double> percentOff;
    std::optional<double> rounding;
    std::optional<std::string> startsOn;
    std::optional<std::string> endsOn;

    ORVIK_DATASET_RECORD(PriceLevel)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("name", self.name);
        visit("currency", self.currency);
        visit("isDefault", self.isDefault);
        visit("isActive", self.isActive);
        visit("status", self.status);
        visit("pricingMode", self.pricingMode);
        visit("percentOff", self.percentOff);
        visit("rounding", self.rounding);
        visit("startsOn", self.startsOn);
        visit("endsOn", self.endsOn);
    }
};

struct ProductUnit {
    ORVIK_DATASET_BASE_MEMBERS
    std::string productId;
    std::string name;
    std::optional<std::string> pluralName;
    double factor = 0;
    std::optional<std::string> barcode;
    std::optional<double> unitPrice;
    std::optional<bool> isPurchaseUnit;
    std::optional<bool> isTillDefault;
    std::optional<double> sortOrder;

    ORVIK_DATASET_RECORD(ProductUnit)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("productId", self.productId);
        visit("name", self.name);
        visit("pluralName", self.pluralName);
        visit("factor", self.factor);
        visit("barcode", self.barcode);
        visit("unitPrice", self.unitPrice);
        visit("isPurchaseUnit", self.isPurchaseUnit);
        visit("isTillDefault", self.isTillDefault);
        visit("sortOrder", self.sortOrder);
    }
};

struct SupplierProduct {
    ORVIK_DATASET_BASE_MEMBERS
    std::string productId;
    std::string supplierId;
    std::string supplierSku;
    std::string supplierName;
    double lastUnitCost = 0;
    double leadTimeDays = 0;
    double minimumOrderQuantity = 0;
    bool isPreferred = false;

    ORVIK_DATASET_RECORD(SupplierProduct)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("productId", self.productId);
        visit("supplierId", self.supplierId);
        visit("supplierSku", self.supplierSku);
        visit("supplierName", self.supplierName);
        visit("lastUnitCost", self.lastUnitCost);
        visit("leadTimeDays", self.leadTimeDays);
        visit("minimumOrderQuantity", self.minimumOrderQuantity);
        visit("isPreferred", self.isPreferred);
    }
};

}  // namespace orvik_core::dataset_model
