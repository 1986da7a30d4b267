#pragma once
// The whole data set of one workspace as one typed value: the company, every
// collection of business records and the settings and sync state. Its JSON
// form is one object of camelCase keys; document lines travel inside their
// documents. Reading never fails; copying is deep.

#include <optional>
#include <vector>

#include "orvik_core/dataset_model/company_records.hpp"
#include "orvik_core/dataset_model/loyalty_records.hpp"
#include "orvik_core/dataset_model/party_records.hpp"
#include "orvik_core/dataset_model/payment_records.hpp"
#include "orvik_core/dataset_model/product_detail_records.hpp"
#include "orvik_core/dataset_model/product_record.hpp"
#include "orvik_core/dataset_model/purchase_records.hpp"
#include "orvik_core/dataset_model/reference_records.hpp"
#include "orvik_core/dataset_model/restaurant_floor_records.hpp"
#include "orvik_core/dataset_model/restaurant_order_records.hpp"
#include "orvik_core/dataset_model/revision_records.hpp"
#include "orvik_core/dataset_model/sales_records.hpp"
#include "orvik_core/dataset_model/settings_records.hpp"
#include "orvik_core/dataset_model/shipment_records.hpp"
#include "orvik_core/dataset_model/stock_records.hpp"
#include "orvik_core/dataset_model/till_records.hpp"
#include "orvik_core/dataset_model/value_rules.hpp"

namespace orvik_core::dataset_model {

struct OrvikDataset {
    Company company;
    std::vector<AppUser> users;
    std::vector<Location> locations;
    std::vector<Sublocation> sublocations;
    std::vector<ProductCategory> productCategories;
    std::vector<UnitOfMeasure> unitsOfMeasure;
    std::vector<PaymentTerm> paymentTerms;
    std::vector<TaxCode> taxCodes;
    std::vector<PriceLevel> priceLevels;
    std::vector<DocumentSequence> documentSequences;
    std::vector<Product> products;
    std::vector<ProductImage> productImages;
    std::vector<ProductBomComponent> productBomComponents;
    std::vector<ProductPrice> productPrices;
    // The one collection that may be absent: written only when it was read.
    std::optional<std::vector<ProductUnit>> productUnits;
    std::vector<SupplierProduct> supplierProducts;
    std::vector<Customer> customers;
    std::vector<CustomerContact> customerContacts;
    std::vector<CustomerAddress> customerAddresses;
    std::vector<Supplier> suppliers;
    std::vector<SupplierContact> supplierContacts;
    std::vector<SupplierAddress> supplierAddresses;
    std::vector<SalesQuote> salesQuotes;
    std::vector<SalesOrder> salesOrders;
    std::vector<SalesOrderRevision> salesOrderRevisions;
    std::vector<Shipment> shipments;
    std::vector<PosShift> posShifts;
    std::vector<CashMovement> cashMovements;
    std::vector<TimeEntry> timeEntries;
    std::vector<LoyaltyAccount> loyaltyAccounts;
    std::vector<LoyaltyTransaction> loyaltyTransactions;
    std::vector<PurchaseOrder> purchaseOrders;
    std::vector<Invoice> invoices;
    std::vector<CustomerPayment> customerPayments;
    std::vector<SupplierPayment> supplierPayments;
    std::vector<StockMovement> stockMovements;
    std::vector<InventoryBalance> inventoryBalances;
    std::vector<RestaurantArea> restaurantAreas;
    std::vector<RestaurantTable> restaurantTables;
    std::vector<RestaurantTableState> restaurantTableStates;
    std::vector<RestaurantOrder> restaurantOrders;
    std::vector<RestaurantKitchenItem> restaurantKitchenItems;
    std::vector<AuditLog> auditLogs;
    OrvikSettings settings;
    SyncSnapshot sync;

    ORVIK_DATASET_RECORD(OrvikDataset)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        visit("company", self.company);
        visit("users", self.users);
        visit("locations", self.locations);
        visit("sublocations", self.sublocations);
        visit("productCategories", self.productCategories);
        visit("unitsOfMeasure", self.unitsOfMeasure);
        visit("paymentTerms", self.paymentTerms);
        visit("taxCodes", self.taxCodes);
        visit("priceLevels", self.priceLevels);
        visit("documentSequences", self.documentSequences);
        visit("products", self.products);
        visit("productImages", self.productImages);
        visit("productBomComponents", self.productBomComponents);
        visit("productPrices", self.productPrices);
        visit("productUnits", self.productUnits);
        visit("supplierProducts", self.supplierProducts);
        visit("customers", self.customers);
        visit("customerContacts", self.customerContacts);
        visit("customerAddresses", self.customerAddresses);
        visit("suppliers", self.suppliers);
        visit("supplierContacts", self.supplierContacts);
        visit("supplierAddresses", self.supplierAddresses);
        visit("salesQuotes", self.salesQuotes);
        visit("salesOrders", self.salesOrders);
        visit("salesOrderRevisions", self.salesOrderRevisions);
        visit("shipments", self.shipments);
        visit("posShifts", self.posShifts);
        visit("cashMovements", self.cashMovements);
        visit("timeEntries", self.timeEntries);
        visit("loyaltyAccounts", self.loyaltyAccounts);
        visit("loyaltyTransactions", self.loyaltyTransactions);
        visit("purchaseOrders", self.purchaseOrders);
        visit("invoices", self.invoices);
        visit("customerPayments", self.customerPayments);
        visit("supplierPayments", self.supplierPayments);
        visit("stockMovements", self.stockMovements);
        visit("inventoryBalances", self.inventoryBalances);
        visit("restaurantAreas", self.restaurantAreas);
        visit("restaurantTables", self.restaurantTables);
        visit("restaurantTableStates", self.restaurantTableStates);
        visit("restaurantOrders", self.restaurantOrders);
        visit("restaurantKitchenItems", self.restaurantKitchenItems);
        visit("auditLogs", self.auditLogs);
        visit("settings", self.settings);
        visit("sync", self.sync);
    }
};

}  // namespace orvik_core::dataset_model
