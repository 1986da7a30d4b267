#pragma once
// Invoices, customer payments (with the receipt options they were printed with) and supplier payments.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct Invoice {
    ORVIK_DATASET_BASE_MEMBERS
    std::string number;
    std::string date;
    std::string customerId;
    std::optional<std::string> salesOrderId;
    std::string status;
    double total = 0;
    double paid = 0;

    ORVIK_DATASET_RECORD(Invoice)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("number", self.number);
        visit("date", self.date);
        visit("customerId", self.customerId);
        visit("salesOrderId", self.salesOrderId);
        visit("status", self.status);
        visit("total", self.total);
        visit("paid", self.paid);
    }
};

struct CustomerPaymentReceiptSnapshot {
    std::string businessDisplayName;
    std::string footerText;
    std::string headerText;
    std::string printWidth;
    bool showCashier = false;
    bool showCustomer = false;
    std::optional<bool> showCustomerAddress;
    bool showSku = false;
    bool showTaxBreakdown = false;
    std::string taxLabel;

    ORVIK_DATASET_RECORD(CustomerPaymentReceiptSnapshot)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("businessDisplayName", self.businessDisplayName);
        visit("footerText", self.footerText);
        visit("headerText", self.headerText);
        visit("printWidth", self.printWidth);
        visit("showCashier", self.showCashier);
        visit("showCustomer", self.showCustomer);
        visit("showCustomerAddress", self.showCustomerAddress);
        visit("showSku", self.showSku);
        visit("showTaxBreakdown", self.showTaxBreakdown);
        visit("taxLabel", self.taxLabel);
    }
};

struct CustomerPayment {
    ORVIK_DATASET_BASE_MEMBERS
    std::string number;
    std::string date;
    std::string customerId;
    std::optional<std::string> invoiceId;
    std::optional<std::string> salesOrderId;
    double amount = 0;
    std::string method;
    std::string reference;
    std::optional<CustomerPaymentReceiptSnapshot> receiptSnapshot;
    std::optional<std::string> posShiftId;

    ORVIK_DATASET_RECORD(CustomerPayment)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("number", self.number);
        visit("date", self.date);
        visit("customerId", self.customerId);
        visit("invoiceId", self.invoiceId);
        visit("salesOrderId", self.salesOrderId);
        visit("amount", self.amount);
        visit("method", self.method);
        visit("reference", self.reference);
        visit("receiptSnapshot", self.receiptSnapshot);
        visit("posShiftId", self.posShiftId);
    }
};

struct SupplierPayment {
    ORVIK_DATASET_BASE_MEMBERS
    std::string number;
    std::string date;
    std::string supplierId;
    std::optional<std::string> purchaseOrderId;
    double amount = 0;
    std::string method;
    std::string reference;

    ORVIK_DATASET_RECORD(SupplierPayment)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("number", self.number);
        visit("date", self.date);
        visit("supplierId", self.supplierId);
        visit("purchaseOrderId", self.purchaseOrderId);
        visit("amount", self.amount);
        visit("method", self.method);
        visit("reference", self.reference);
    }
};

}  // namespace orvik_core::dataset_model
