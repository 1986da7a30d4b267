#pragma once
// Customers and suppliers with their contact people and addresses; the customer and supplier variants of a contact or
// address differ only in the key naming their party.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct Customer {
    ORVIK_DATASET_BASE_MEMBERS
    std::string name;
    std::string contactName;
    std::string phone;
    std::string email;
    std::string billingAddress;
    std::string status;
    double creditLimit = 0;
    double balance = 0;
    std::optional<std::string> priceLevelId;
    std::optional<std::string> sourceId;
    std::optional<JsonObject> sourceMetadata;
    std::optional<std::string> sourceSystem;
    std::optional<double> paymentTermsDays;
    std::optional<double> defaultDiscountPercent;
    std::optional<std::string> tin;
    std::optional<std::string> vrn;

    ORVIK_DATASET_RECORD(Customer)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("name", self.name);
        visit("contactName", self.contactName);
        visit("phone", self.phone);
        visit("email", self.email);
        visit("billingAddress", self.billingAddress);
        visit("status", self.status);
        visit("creditLimit", self.creditLimit);
        visit("balance", self.balance);
        visit("priceLevelId", self.priceLevelId);
        visit("sourceId", self.sourceId);
        visit("sourceMetadata", self.sourceMetadata);
        visit("sourceSystem", self.sourceSystem);
        visit("paymentTermsDays", self.paymentTermsDays);
        visit("defaultDiscountPercent", self.defaultDiscountPercent);
        visit("tin", self.tin);
        visit("vrn", self.vrn);
    }
};

struct Supplier {
    ORVIK_DATASET_BASE_MEMBERS
    std::string name;
    std::string contact;
    std::string phone;
    std::string email;
    std::string address;
    std::string status;
    double outstanding = 0;
    std::optional<std::string> sourceId;
    std::optional<JsonObject> sourceMetadata;
    std::optional<std::string> sourceSystem;
    std::optional<double> paymentTermsDays;

    ORVIK_DATASET_RECORD(Supplier)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("name", self.name);
        visit("contact", self.contact);
        visit("phone", self.phone);
        visit("email", self.email);
        visit("address", self.address);
        visit("status", self.status);
        visit("outstanding", self.outstanding);
        visit("sourceId", self.sourceId);
        visit("sourceMetadata", self.sourceMetadata);
        visit("sourceSystem", self.sourceSystem);
        visit("paymentTermsDays", self.paymentTermsDays);
    }
};

struct CustomerAddress {
    ORVIK_DATASET_BASE_MEMBERS
    std::string customerId;
    std::string label;
    std::string type;
    std::string line1;
    std::string line2;
    std::string city;
    std::string region;
    std::string postalCode;
    std::string country;
    bool isDefaultBilling = false;
    bool isDefaultShipping = false;
    bool isDefaultPurchasing = false;
    std::string notes;

    ORVIK_DATASET_RECORD(CustomerAddress)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("customerId", self.customerId);
        visit("label", self.label);
        visit("type", self.type);
        visit("line1", self.line1);
        visit("line2", self.line2);
        visit("city", self.city);
        visit("region", self.region);
        visit("postalCode", self.postalCode);
        visit("country", self.country);
        visit("isDefaultBilling", self.isDefaultBilling);
        visit("isDefaultShipping", self.isDefaultShipping);
        visit("isDefaultPurchasing", self.isDefaultPurchasing);
        visit("notes", self.notes);
    }
};

struct SupplierAddress {
    ORVIK_DATASET_BASE_MEMBERS
    std::string supplierId;
    std::string label;
    std::string type;
    std::string line1;
    std::string line2;
    std::string city;
    std::string region;
    std::string postalCode;
    std::string country;
    bool isDefaultBilling = false;
    bool isDefaultShipping = false;
    bool isDefaultPurchasing = false;
    std::string notes;

    ORVIK_DATASET_RECORD(SupplierAddress)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("supplierId", self.supplierId);
        visit("label", self.label);
        visit("type", self.type);
        visit("line1", self.line1);
        visit("line2", self.line2);
        visit("city", self.city);
        visit("region", self.region);
        visit("postalCode", self.postalCode);
        visit("country", self.country);
        visit("isDefaultBilling", self.isDefaultBilling);
        visit("isDefaultShipping", self.isDefaultShipping);
        visit("isDefaultPurchasing", self.isDefaultPurchasing);
        visit("notes", self.notes);
    }
};

struct CustomerContact {
    ORVIK_DATASET_BASE_MEMBERS
    std::string customerId;
    std::string name;
    std::string role;
    std::string phone;
    std::string email;
    bool isPrimary = false;
    std::string notes;

    ORVIK_DATASET_RECORD(CustomerContact)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("customerId", self.customerId);
        visit("name", self.name);
        visit("role", self.role);
        visit("phone", self.phone);
        visit("email", self.email);
        visit("isPrimary", self.isPrimary);
        visit("notes", self.notes);
    }
};

struct SupplierContact {
    ORVIK_DATASET_BASE_MEMBERS
    std::string supplierId;
    std::string name;
    std::string role;
    std::string phone;
    std::string email;
    bool isPrimary = false;
    std::string notes;

    ORVIK_DATASET_RECORD(SupplierContact)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("supplierId", self.supplierId);
        visit("name", self.name);
        visit("role", self.role);
        visit("phone", self.phone);
        visit("email", self.email);
        visit("isPrimary", self.isPrimary);
        visit("notes", self.notes);
    }
};

}  // namespace orvik_core::dataset_model
