#pragma once
// Sales quotes and sales orders, with their lines inside them.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct SalesQuoteLine {
    std::string id;
    std::optional<double> lineNumber;
    std::string productId;
    std::string sku;
    std::string description;
    double quantity = 0;
    double unitPrice = 0;
    double lineTotal = 0;
    std::optional<std::string> productUnitId;
    std::optional<std::string> unitName;
    std::optional<double> unitFactor;
    std::optional<bool> priceOverridden;
    std::optional<std::string> priceSource;
    std::optional<double> standardUnitPrice;
    std::optional<double> listUnitPrice;
    std::optional<double> breakUnitPrice;
    std::optional<std::string> priceReason;

    ORVIK_DATASET_RECORD(SalesQuoteLine)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("lineNumber", self.lineNumber);
        visit("productId", self.productId);
        visit("sku", self.sku);
        visit("description", self.description);
        visit("quantity", self.quantity);
        visit("unitPrice", self.unitPrice);
        visit("lineTotal", self.lineTotal);
        visit("productUnitId", self.productUnitId);
        visit("unitName", self.unitName);
        visit("unitFactor", self.unitFactor);
        visit("priceOverridden", self.priceOverridden);
        visit("priceSource", self.priceSource);
        visit("standardUnitPrice", self.standardUnitPrice);
        visit("listUnitPrice", self.listUnitPrice);
        visit("breakUnitPrice", self.breakUnitPrice);
        visit("priceReason", self.priceReason);
    }
};

struct SalesQuote {
    ORVIK_DATASET_BASE_MEMBERS
    std::string number;
    std::string date;
    std::string customerId;
    std::string customer;
    std::string status;
    std::string remarks;
    double subtotal = 0;
    double tax = 0;
    double freight = 0;
    double total = 0;
    std::vector<SalesQuoteLine> lines;

    ORVIK_DATASET_RECORD(SalesQuote)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("number", self.number);
        visit("date", self.date);
        visit("customerId", self.customerId);
        visit("customer", self.customer);
        visit("status", self.status);
        visit("remarks", self.remarks);
        visit("subtotal", self.subtotal);
        visit("tax", self.tax);
        visit("freight", self.freight);
        visit("total", self.total);
        visit("lines", self.lines);
    }
};

struct SalesOrderLine {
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
    std::optional<std::string> unitId;
    double unitPrice = 0;
    std::optional<bool> priceOverridden;
    double lineTotal = 0;
    std::optional<std::string> productUnitId;
    std::optional<std::string> unitName;
    std::optional<double> unitFactor;
    std::optional<std::string> priceSource;
    std::optional<double> standardUnitPrice;
    std::optional<double> listUnitPrice;
    std::optional<double> breakUnitPrice;
    std::optional<std::string> priceReason;

    ORVIK_DATASET_RECORD(SalesOrderLine)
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
        visit("unitId", self.unitId);
        visit("unitPrice", self.unitPrice);
        visit("priceOverridden", self.priceOverridden);
        visit("lineTotal", self.lineTotal);
        visit("productUnitId", self.productUnitId);
        visit("unitName", self.unitName);
        visit("unitFactor", self.unitFactor);
        visit("priceSource", self.priceSource);
        visit("standardUnitPrice", self.standardUnitPrice);
        visit("listUnitPrice", self.listUnitPrice);
        visit("breakUnitPrice", self.breakUnitPrice);
        visit("priceReason", self.priceReason);
    }
};

struct SalesOrder {
    ORVIK_DATASET_BASE_MEMBERS
    std::string number;
    std::optional<std::string> billingAddressId;
    std::optional<std::string> customerReference;
    std::string date;
    std::string customerId;
    std::string customer;
    std::optional<std::string> paymentTermId;
    std::optional<std::string> priceLevelId;
    std::string status;
    std::string terms;
    std::string salesRep;
    std::optional<std::string> salesRepId;
    std::optional<std::string> shippingAddressId;
    std::optional<std::string> taxCodeId;
    std::optional<std::string> validUntil;
    std::string remarks;
    double subtotal = 0;
    double tax = 0;
    double freight = 0;
    double total = 0;
    double invoiced = 0;
    double paid = 0;
    std::vector<SalesOrderLine> lines;
    std::optional<std::string> sourceSystem;
    std::optional<std::string> sourceId;
    std::optional<JsonObject> sourceMetadata;

    ORVIK_DATASET_RECORD(SalesOrder)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("number", self.number);
        visit("billingAddressId", self.billingAddressId);
        visit("customerReference", self.customerReference);
        visit("date", self.date);
        visit("customerId", self.customerId);
        visit("customer", self.customer);
        visit("paymentTermId", self.paymentTermId);
        visit("priceLevelId", self.priceLevelId);
        visit("status", self.status);
        visit("terms", self.terms);
        visit("salesRep", self.salesRep);
        visit("salesRepId", self.salesRepId);
        visit("shippingAddressId", self.shippingAddressId);
        visit("taxCodeId", self.taxCodeId);
        visit("validUntil", self.validUntil);
        visit("remarks", self.remarks);
        visit("subtotal", self.subtotal);
        visit("tax", self.tax);
        visit("freight", self.freight);
        visit("total", self.total);
        visit("invoiced", self.invoiced);
        visit("paid", self.paid);
        visit("lines", self.lines);
        visit("sourceSystem", self.sourceSystem);
        visit("sourceId", self.sourceId);
        visit("sourceMetadata", self.sourceMetadata);
    }
};

}  // namespace orvik_core::dataset_model
