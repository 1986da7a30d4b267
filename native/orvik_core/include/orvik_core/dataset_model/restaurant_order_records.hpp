#pragma once
// Restaurant orders with their lines, and kitchen items.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct RestaurantOrderLine {
    std::string id;
    std::optional<double> lineNumber;
    std::string productId;
    std::string sku;
    std::string description;
    double quantity = 0;
    double unitPrice = 0;
    double lineTotal = 0;
    std::string note;
    double sentQuantity = 0;
    double cancelledQuantity = 0;

    ORVIK_DATASET_RECORD(RestaurantOrderLine)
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
        visit("note", self.note);
        visit("sentQuantity", self.sentQuantity);
        visit("cancelledQuantity", self.cancelledQuantity);
    }
};

struct RestaurantOrder {
    ORVIK_DATASET_BASE_MEMBERS
    std::string number;
    std::string channel;
    std::string paymentStatus;
    std::string status;
    std::optional<std::string> tableId;
    std::optional<std::string> customerId;
    std::string customer;
    double guestCount = 0;
    std::optional<std::string> locationId;
    std::optional<std::string> serverUserId;
    std::string serverName;
    std::string openedAt;
    std::optional<std::string> sentAt;
    std::optional<std::string> paidAt;
    std::optional<std::string> closedAt;
    std::optional<std::string> cancelledAt;
    std::string cancelReason;
    std::optional<std::string> salesOrderId;
    std::optional<std::string> customerPaymentId;
    std::string deliveryContactName;
    std::string deliveryPhone;
    std::string deliveryAddress;
    std::string deliveryInstructions;
    double deliveryFee = 0;
    double subtotal = 0;
    double tax = 0;
    double discount = 0;
    double total = 0;
    std::string notes;
    std::optional<std::string> promisedAt;
    std::optional<std::string> wantedAt;
    std::optional<std::string> riderName;
    std::optional<bool> deliveryFeeTaxed;
    std::optional<std::string> riderPhone;
    std::vector<RestaurantOrderLine> lines;

    ORVIK_DATASET_RECORD(RestaurantOrder)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("number", self.number);
        visit("channel", self.channel);
        visit("paymentStatus", self.paymentStatus);
        visit("status", self.status);
        visit("tableId", self.tableId);
        visit("customerId", self.customerId);
        visit("customer", self.customer);
        visit("guestCount", self.guestCount);
        visit("locationId", self.locationId);
        visit("serverUserId", self.serverUserId);
        visit("serverName", self.serverName);
        visit("openedAt", self.openedAt);
        visit("sentAt", self.sentAt);
        visit("paidAt", self.paidAt);
        visit("closedAt", self.closedAt);
        visit("cancelledAt", self.cancelledAt);
        visit("cancelReason", self.cancelReason);
        visit("salesOrderId", self.salesOrderId);
        visit("customerPaymentId", self.customerPaymentId);
        visit("deliveryContactName", self.deliveryContactName);
        visit("deliveryPhone", self.deliveryPhone);
        visit("deliveryAddress", self.deliveryAddress);
        visit("deliveryInstructions", self.deliveryInstructions);
        visit("deliveryFee", self.deliveryFee);
        visit("subtotal", self.subtotal);
        visit("tax", self.tax);
        visit("discount", self.discount);
        visit("total", self.total);
        visit("notes", self.notes);
        visit("promisedAt", self.promisedAt);
        visit("wantedAt", self.wantedAt);
        visit("riderName", self.riderName);
        visit("deliveryFeeTaxed", self.deliveryFeeTaxed);
        visit("riderPhone", self.riderPhone);
        visit("lines", self.lines);
    }
};

struct RestaurantKitchenItem {
    ORVIK_DATASET_BASE_MEMBERS
    std::string restaurantOrderId;
    std::string restaurantOrderLineId;
    std::string productId;
    std::optional<std::string> tableId;
    std::string channel;
    double quantity = 0;
    std::string status;
    std::string note;
    std::string sentAt;
    std::optional<std::string> startedAt;
    std::optional<std::string> readyAt;
    std::optional<std::string> servedAt;
    std::optional<std::string> cancelledAt;
    std::string cancelReason;

    ORVIK_DATASET_RECORD(RestaurantKitchenItem)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("restaurantOrderId", self.restaurantOrderId);
        visit("restaurantOrderLineId", self.restaurantOrderLineId);
        visit("productId", self.productId);
        visit("tableId", self.tableId);
        visit("channel", self.channel);
        visit("quantity", self.quantity);
        visit("status", self.status);
        visit("note", self.note);
        visit("sentAt", self.sentAt);
        visit("startedAt", self.startedAt);
        visit("readyAt", self.readyAt);
        visit("servedAt", self.servedAt);
        visit("cancelledAt", self.cancelledAt);
        visit("cancelReason", self.cancelReason);
    }
};

}  // namespace orvik_core::dataset_model
