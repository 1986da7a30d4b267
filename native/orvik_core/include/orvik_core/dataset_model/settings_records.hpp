#pragma once
// The settings document as the dataset carries it: three texts and fifteen sections. The sections give no defaults of
// their own and drop keys they do not name.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct OrvikBrandingSettings {
    std::string accentColor;
    std::optional<std::string> logoDataUrl;
    bool showCompanyName = false;
    std::string logoSize;
    std::string logoPlacement;
    std::string theme;
    std::string companyAddress;
    std::string companyPhone;
    std::string companyEmail;
    std::string companyWebsite;
    std::string companyTaxId;
    std::string footerText;

    ORVIK_DATASET_RECORD(OrvikBrandingSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("accentColor", self.accentColor);
        visit("logoDataUrl", self.logoDataUrl);
        visit("showCompanyName", self.showCompanyName);
        visit("logoSize", self.logoSize);
        visit("logoPlacement", self.logoPlacement);
        visit("theme", self.theme);
        visit("companyAddress", self.companyAddress);
        visit("companyPhone", self.companyPhone);
        visit("companyEmail", self.companyEmail);
        visit("companyWebsite", self.companyWebsite);
        visit("companyTaxId", self.companyTaxId);
        visit("footerText", self.footerText);
    }
};

struct OrvikDeveloperSettings {
    bool databaseToolsEnabled = false;

    ORVIK_DATASET_RECORD(OrvikDeveloperSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("databaseToolsEnabled", self.databaseToolsEnabled);
    }
};

struct OrvikDiscountPreset {
    std::string id;
    std::string label;
    std::string type;
    double value = 0;
    bool isActive = false;

    ORVIK_DATASET_RECORD(OrvikDiscountPreset)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("label", self.label);
        visit("type", self.type);
        visit("value", self.value);
        visit("isActive", self.isActive);
    }
};

struct OrvikDiscountSettings {
    bool allowCustom = false;
    std::vector<std::string> customTypes;
    std::optional<double> maxCustomAmount;
    double maxCustomPercent = 0;
    std::vector<OrvikDiscountPreset> presets;
    double requireReasonAbovePercent = 0;

    ORVIK_DATASET_RECORD(OrvikDiscountSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("allowCustom", self.allowCustom);
        visit("customTypes", self.customTypes);
        visit("maxCustomAmount", self.maxCustomAmount);
        visit("maxCustomPercent", self.maxCustomPercent);
        visit("presets", self.presets);
        visit("requireReasonAbovePercent", self.requireReasonAbovePercent);
    }
};

struct OrvikDocumentSettings {
    double defaultFreightAmount = 0;

    ORVIK_DATASET_RECORD(OrvikDocumentSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("defaultFreightAmount", self.defaultFreightAmount);
    }
};

struct OrvikExperienceSettings {
    std::string mode;
    std::string businessType;

    ORVIK_DATASET_RECORD(OrvikExperienceSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("mode", self.mode);
        visit("businessType", self.businessType);
    }
};

struct OrvikInventorySettings {
    bool allowNegativeStock = false;

    ORVIK_DATASET_RECORD(OrvikInventorySettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("allowNegativeStock", self.allowNegativeStock);
    }
};

struct OrvikNumberingSettings {
    std::string customerPaymentPrefix;
    std::string invoicePrefix;
    double minDigits = 0;
    std::string posOrderPrefix;
    std::string purchaseOrderPrefix;
    std::string receiptPrefix;
    std::string restaurantOrderPrefix;
    std::string salesOrderPrefix;
    std::string salesQuotePrefix;
    std::string shipmentPrefix;
    std::string stockMovementPrefix;
    std::string supplierPaymentPrefix;

    ORVIK_DATASET_RECORD(OrvikNumberingSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("customerPaymentPrefix", self.customerPaymentPrefix);
        visit("invoicePrefix", self.invoicePrefix);
        visit("minDigits", self.minDigits);
        visit("posOrderPrefix", self.posOrderPrefix);
        visit("purchaseOrderPrefix", self.purchaseOrderPrefix);
        visit("receiptPrefix", self.receiptPrefix);
        visit("restaurantOrderPrefix", self.restaurantOrderPrefix);
        visit("salesOrderPrefix", self.salesOrderPrefix);
        visit("salesQuotePrefix", self.salesQuotePrefix);
        visit("shipmentPrefix", self.shipmentPrefix);
        visit("stockMovementPrefix", self.stockMovementPrefix);
        visit("supplierPaymentPrefix", self.supplierPaymentPrefix);
    }
};

struct OrvikOnlineOrderingSettings {
    bool enabled = false;
    std::string slug;
    std::string mode;
    std::string checkoutMode;
    std::string defaultFulfillment;
    bool allowTakeaway = false;
    bool allowDelivery = false;
    double deliveryFlatFee = 0;
    std::optional<std::string> paymentBusinessId;
    std::optional<std::string> paymentWalletId;
    std::optional<std::string> updatedAt;

    ORVIK_DATASET_RECORD(OrvikOnlineOrderingSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("enabled", self.enabled);
        visit("slug", self.slug);
        visit("mode", self.mode);
        visit("checkoutMode", self.checkoutMode);
        visit("defaultFulfillment", self.defaultFulfillment);
        visit("allowTakeaway", self.allowTakeaway);
        visit("allowDelivery", self.allowDelivery);
        visit("deliveryFlatFee", self.deliveryFlatFee);
        visit("paymentBusinessId", self.paymentBusinessId);
        visit("paymentWalletId", self.paymentWalletId);
        visit("updatedAt", self.updatedAt);
    }
};

struct OrvikPosSettings {
    bool allowOutOfStockSales = false;
    bool autoResetAfterPayment = false;
    std::optional<std::string> defaultCustomerId;
    std::optional<std::string> defaultLocationId;
    std::string defaultPaymentMethod;
    std::vector<std::string> enabledPaymentMethods;
    bool enableOpenTickets = false;
    JsonObject paymentMethodLabels;
    bool requireCustomer = false;
    bool requireRefundVoidApproval = false;
    bool requireShift = false;
    std::vector<std::string> ticketNamePresets;

    ORVIK_DATASET_RECORD(OrvikPosSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("allowOutOfStockSales", self.allowOutOfStockSales);
        visit("autoResetAfterPayment", self.autoResetAfterPayment);
        visit("defaultCustomerId", self.defaultCustomerId);
        visit("defaultLocationId", self.defaultLocationId);
        visit("defaultPaymentMethod", self.defaultPaymentMethod);
        visit("enabledPaymentMethods", self.enabledPaymentMethods);
        visit("enableOpenTickets", self.enableOpenTickets);
        visit("paymentMethodLabels", self.paymentMethodLabels);
        visit("requireCustomer", self.requireCustomer);
        visit("requireRefundVoidApproval", self.requireRefundVoidApproval);
        visit("requireShift", self.requireShift);
        visit("ticketNamePresets", self.ticketNamePresets);
    }
};

struct OrvikHardwareSettings {
    std::string receiptPrinterHost;
    double receiptPrinterPort = 0;
    double receiptColumns = 0;
    std::string kitchenPrinterHost;
    double kitchenPrinterPort = 0;
    bool openDrawerOnCashSale = false;
    double drawerPin = 0;
    bool weightBarcodesEnabled = false;
    std::vector<std::string> weightBarcodePrefixes;
    std::string weightBarcodeMode;

    ORVIK_DATASET_RECORD(OrvikHardwareSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("receiptPrinterHost", self.receiptPrinterHost);
        visit("receiptPrinterPort", self.receiptPrinterPort);
        visit("receiptColumns", self.receiptColumns);
        visit("kitchenPrinterHost", self.kitchenPrinterHost);
        visit("kitchenPrinterPort", self.kitchenPrinterPort);
        visit("openDrawerOnCashSale", self.openDrawerOnCashSale);
        visit("drawerPin", self.drawerPin);
        visit("weightBarcodesEnabled", self.weightBarcodesEnabled);
        visit("weightBarcodePrefixes", self.weightBarcodePrefixes);
        visit("weightBarcodeMode", self.weightBarcodeMode);
    }
};

struct OrvikModifierOption {
    std::string id;
    std::string label;
    double priceDelta = 0;

    ORVIK_DATASET_RECORD(OrvikModifierOption)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("label", self.label);
        visit("priceDelta", self.priceDelta);
    }
};

struct OrvikModifierGroup {
    std::string id;
    std::string name;
    bool required = false;
    bool multiSelect = false;
    bool isActive = false;
    std::vector<OrvikModifierOption> options;

    ORVIK_DATASET_RECORD(OrvikModifierGroup)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("name", self.name);
        visit("required", self.required);
        visit("multiSelect", self.multiSelect);
        visit("isActive", self.isActive);
        visit("options", self.options);
    }
};

struct OrvikModifierSettings {
    std::vector<OrvikModifierGroup> groups;

    ORVIK_DATASET_RECORD(OrvikModifierSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("groups", self.groups);
    }
};

struct OrvikLoyaltySettings {
    bool enabled = false;
    double earnPercent = 0;
    double pointValue = 0;
    double minimumRedeemPoints = 0;

    ORVIK_DATASET_RECORD(OrvikLoyaltySettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("enabled", self.enabled);
        visit("earnPercent", self.earnPercent);
        visit("pointValue", self.pointValue);
        visit("minimumRedeemPoints", self.minimumRedeemPoints);
    }
};

struct OrvikReceiptSettings {
    bool autoOpenAfterPayment = false;
    bool autoPrintAfterPayment = false;
    std::string businessDisplayName;
    std::string footerText;
    std::string headerText;
    std::string printWidth;
    bool showCashier = false;
    bool showCustomer = false;
    bool showCustomerAddress = false;
    bool showSku = false;
    bool showTaxBreakdown = false;

    ORVIK_DATASET_RECORD(OrvikReceiptSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("autoOpenAfterPayment", self.autoOpenAfterPayment);
        visit("autoPrintAfterPayment", self.autoPrintAfterPayment);
        visit("businessDisplayName", self.businessDisplayName);
        visit("footerText", self.footerText);
        visit("headerText", self.headerText);
        visit("printWidth", self.printWidth);
        visit("showCashier", self.showCashier);
        visit("showCustomer", self.showCustomer);
        visit("showCustomerAddress", self.showCustomerAddress);
        visit("showSku", self.showSku);
        visit("showTaxBreakdown", self.showTaxBreakdown);
    }
};

struct OrvikRestaurantSettings {
    bool enabled = false;
    std::optional<std::string> defaultAreaId;
    double defaultTurnMinutes = 0;
    bool markTableNeedsCleaningAfterCheckout = false;

    ORVIK_DATASET_RECORD(OrvikRestaurantSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("enabled", self.enabled);
        visit("defaultAreaId", self.defaultAreaId);
        visit("defaultTurnMinutes", self.defaultTurnMinutes);
        visit("markTableNeedsCleaningAfterCheckout", self.markTableNeedsCleaningAfterCheckout);
    }
};

struct OrvikTaxSettings {
    bool enabled = false;
    std::string label;
    std::string mode;
    double ratePercent = 0;
    std::string registrationNumber;
    std::string rounding;

    ORVIK_DATASET_RECORD(OrvikTaxSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("enabled", self.enabled);
        visit("label", self.label);
        visit("mode", self.mode);
        visit("ratePercent", self.ratePercent);
        visit("registrationNumber", self.registrationNumber);
        visit("rounding", self.rounding);
    }
};

struct OrvikSettings {
    std::string currency;
    std::string dateFormat;
    std::string companyName;
    OrvikBrandingSettings branding;
    OrvikDeveloperSettings developer;
    OrvikDiscountSettings discounts;
    OrvikDocumentSettings documents;
    OrvikExperienceSettings experience;
    OrvikInventorySettings inventory;
    OrvikNumberingSettings numbering;
    OrvikOnlineOrderingSettings onlineOrdering;
    OrvikPosSettings pos;
    OrvikHardwareSettings hardware;
    OrvikModifierSettings modifiers;
    OrvikLoyaltySettings loyalty;
    OrvikReceiptSettings receipts;
    OrvikRestaurantSettings restaurant;
    OrvikTaxSettings tax;

    ORVIK_DATASET_RECORD(OrvikSettings)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("currency", self.currency);
        visit("dateFormat", self.dateFormat);
        visit("companyName", self.companyName);
        visit("branding", self.branding);
        visit("developer", self.developer);
        visit("discounts", self.discounts);
        visit("documents", self.documents);
        visit("experience", self.experience);
        visit("inventory", self.inventory);
        visit("numbering", self.numbering);
        visit("onlineOrdering", self.onlineOrdering);
        visit("pos", self.pos);
        visit("hardware", self.hardware);
        visit("modifiers", self.modifiers);
        visit("loyalty", self.loyalty);
        visit("receipts", self.receipts);
        visit("restaurant", self.restaurant);
        visit("tax", self.tax);
    }
};

}  // namespace orvik_core::dataset_model
