#pragma once
// Loyalty accounts and their point transactions.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct LoyaltyAccount {
    ORVIK_DATASET_BASE_MEMBERS
    std::string customerId;
    std::string cardNumber;
    std::string enrolledAt;
    std::string status;
    std::string note;

    ORVIK_DATASET_RECORD(LoyaltyAccount)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("customerId", self.customerId);
        visit("cardNumber", self.cardNumber);
        visit("enrolledAt", self.enrolledAt);
        visit("status", self.status);
        visit("note", self.note);
    }
};

struct LoyaltyTransaction {
    ORVIK_DATASET_BASE_MEMBERS
    std::string accountId;
    std::string customerId;
    std::string type;
    double points = 0;
    std::optional<std::string> salesOrderId;
    std::string occurredAt;
    std::string note;

    ORVIK_DATASET_RECORD(LoyaltyTransaction)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("accountId", self.accountId);
        visit("customerId", self.customerId);
        visit("type", self.type);
        visit("points", self.points);
        visit("salesOrderId", self.salesOrderId);
        visit("occurredAt", self.occurredAt);
        visit("note", self.note);
    }
};

}  // namespace orvik_core::dataset_model
