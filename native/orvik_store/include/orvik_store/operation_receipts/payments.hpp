#pragma once
// Customer and supplier payments recorded for cloud commands, and their
// reversal. A payment is spread over the party's open orders in row order;
// each paid order (and a sales order's invoice) has its "paid" raised and its
// version raised by one; the payment row keeps the full amount and, in
// "allocations_json", what each order received, which is what a reversal
// takes back. Each runs once per request id inside the dispatcher's
// transaction and opens none of its own; refusals are WriteRefused sentences.
//
//   execute_customer_payment(store, actor, device, "cmd-7",
//       {{"action","record"},{"customerId","c-1"},{"amount",250},{"method","cash"},
//        {"expectedPaid",{{"so-1",0.0}}}}, context)
//   -> {"action":"customer_payment.record","cloudCommand":{...},"protocolVersion":1,
//       "unapplied":0.0,"writes":[payment, order, invoice...]}

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts {

// "customer_payment.record": payments row "cloud-payment-<request id>".
nlohmann::json execute_customer_payment(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                        std::string_view request_id, const nlohmann::json& payload,
                                        const nlohmann::json& context);

// "supplier_payment.record": payments row "cloud-supplier-payment-<request id>";
// what a purchase order owes is lowered by the credit for returned goods.
nlohmann::json execute_supplier_payment(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                        std::string_view request_id, const nlohmann::json& payload,
                                        const nlohmann::json& context);

// Which payments a reversal means: the tables, the key and the permission.
struct PaymentSide {
    const char* command;          // "customer_payment.reverse", "supplier_payment.reverse"
    const char* payments_table;   // "customer_payments", "supplier_payments"
    const char* documents_table;  // "sales_orders", "purchase_orders"
    const char* document_key;     // the payment's column naming its one order
    const char* permission;       // "sales.payments", "purchasing.payments"
};

inline constexpr PaymentSide kCustomerPaymentSide{"customer_payment.reverse", "customer_payments", "sales_orders",
                                                  "sales_order_id", "sales.payments"};
inline constexpr PaymentSide kSupplierPaymentSide{"supplier_payment.reverse", "supplier_payments", "purchase_orders",
                                                  "purchase_order_id", "purchasing.payments"};

// Voids the payment and takes back from each order what it applied there
// (and brings a sales order's invoice into line).
nlohmann::json execute_payment_reverse(store::Store& store, const PaymentSide& side, std::string_view actor_id,
                                       std::string_view device_id, std::string_view request_id,
                                       const nlohmann::json& payload, const nlohmann::json& context);
nlohmann::json execute_customer_payment_reverse(store::Store& store, std::string_view actor_id,
                                                std::string_view device_id, std::string_view request_id,
                                                const nlohmann::json& payload, const nlohmann::json& context);
nlohmann::json execute_supplier_payment_reverse(store::Store& store, std::string_view actor_id,
                                                std::string_view device_id, std::string_view request_id,
                                                const nlohmann::json& payload, const nlohmann::json& context);

}  // namespace orvik_store::operation_receipts
