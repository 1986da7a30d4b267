#pragma once
// Sales order revisions, each holding a snapshot of the order as it was.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"
#include "orvik_core/dataset_model/sales_records.hpp"

namespace orvik_core::dataset_model {

struct SalesOrderSnapshot {
    std::optional<std::string> billingAddressId;
    std::string customerId;
    std::string customer;
    std::string customerReference;
    std::string date;
    double freight = 0;
    std::vector<SalesOrderLine> lines;
    std::optional<std::string> paymentTermId;
    std::optional<std::string> priceLevelId;
    std::string remarks;
    std::string salesRep;
    std::optional<std::string> salesRepId;
    std::optional<std::string> shippingAddressId;
    double tax = 0;
    std::optional<std::string> taxCodeId;
    std::string terms;
    std::optional<std::string> validUntil;

    ORVIK_DATASET_RECORD(SalesOrderSnapshot)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("billingAddressId", self.billingAddressId);
        visit("customerId", self.customerId);
        visit("customer", self.customer);
        visit("customerReference", self.customerReference);
        visit("date", self.date);
        visit("freight", self.freight);
        visit("lines", self.lines);
        visit("paymentTermId", self.paymentTermId);
        visit("priceLevelId", self.priceLevelId);
        visit("remarks", self.remarks);
        visit("salesRep", self.salesRep);
        visit("salesRepId", self.salesRepId);
        visit("shippingAddressId", self.shippingAddressId);
        visit("tax", self.tax);
        visit("taxCodeId", self.taxCodeId);
        visit("terms", self.terms);
        visit("validUntil", self.validUntil);
    }
};

struct SalesOrderRevision {
    ORVIK_DATASET_BASE_MEMBERS
    std::string salesOrderId;
    double revision = 0;
    std::string reason;
    std::optional<std::string> actorId;
    std::string recordedAt;
    std::optional<double> revertedFromRevision;
    SalesOrderSnapshot snapshot;

    ORVIK_DATASET_RECORD(SalesOrderRevision)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("salesOrderId", self.salesOrderId);
        visit("revision", self.revision);
        visit("reason", self.reason);
        visit("actorId", self.actorId);
        visit("recordedAt", self.recordedAt);
        visit("revertedFromRevision", self.revertedFromRevision);
        visit("snapshot", self.snapshot);
    }
};

}  // namespace orvik_core::dataset_model
