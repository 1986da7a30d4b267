#pragma once
// Product categories, units of measure, payment terms, tax codes and document number sequences.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct ProductCategory {
    ORVIK_DATASET_BASE_MEMBERS
    std::string name;
    std::optional<std::string> parentId;
    std::optional<std::string> color;
    std::optional<std::string> icon;

    ORVIK_DATASET_RECORD(ProductCategory)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("name", self.name);
        visit("parentId", self.parentId);
        visit("color", self.color);
        visit("icon", self.icon);
    }
};

struct UnitOfMeasure {
    ORVIK_DATASET_BASE_MEMBERS
    std::string code;
    std::string name;
    bool isActive = false;

    ORVIK_DATASET_RECORD(UnitOfMeasure)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("code", self.code);
        visit("name", self.name);
        visit("isActive", self.isActive);
    }
};

struct PaymentTerm {
    ORVIK_DATASET_BASE_MEMBERS
    std::string name;
    double dueDays = 0;
    bool isDefault = false;
    bool isActive = false;

    ORVIK_DATASET_RECORD(PaymentTerm)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("name", self.name);
        visit("dueDays", self.dueDays);
        visit("isDefault", self.isDefault);
        visit("isActive", self.isActive);
    }
};

struct TaxCode {
    ORVIK_DATASET_BASE_MEMBERS
    std::string code;
    std::string name;
    std::string mode;
    double ratePercent = 0;
    bool isDefault = false;
    bool isActive = false;

    ORVIK_DATASET_RECORD(TaxCode)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("code", self.code);
        visit("name", self.name);
        visit("mode", self.mode);
        visit("ratePercent", self.ratePercent);
        visit("isDefault", self.isDefault);
        visit("isActive", self.isActive);
    }
};

struct DocumentSequence {
    ORVIK_DATASET_BASE_MEMBERS
    std::string documentType;
    std::string prefix;
    double nextNumber = 0;
    double minDigits = 0;
    bool isActive = false;

    ORVIK_DATASET_RECORD(DocumentSequence)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("documentType", self.documentType);
        visit("prefix", self.prefix);
        visit("nextNumber", self.nextNumber);
        visit("minDigits", self.minDigits);
        visit("isActive", self.isActive);
    }
};

}  // namespace orvik_core::dataset_model
