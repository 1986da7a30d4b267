#include "orvik_store/cloud_commands/dispatch.hpp"

#include <array>
#include <functional>
#include <nlohmann/json.hpp>

#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/invoices.hpp"
#include "orvik_store/operation_receipts/order_changes.hpp"
#include "orvik_store/operation_receipts/order_fulfilment.hpp"
#include "orvik_store/operation_receipts/payments.hpp"
#include "orvik_store/operation_receipts/purchase_return.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/returns.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/shipments/shipment_commands.hpp"
#include "orvik_store/operation_receipts/stock_assemble.hpp"
#include "orvik_store/operation_receipts/stock_operations.hpp"
#include "orvik_store/operation_receipts/stock_receive.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::cloud_commands {

using nlohmann::json;
namespace receipts = orvik_store::operation_receipts;

namespace {

using Operation = json (*)(store::Store&, std::string_view, std::string_view, std::string_view, const json&,
                           const json&);

struct Route {
    std::string_view type;
    std::string_view family;
    std::string_view action;  // the payload's "action"; empty where the command names none
    Operation run;
};

const std::array<Route, 20> kRoutes{{
    {"sale.void", "settlement", "void_sale", &receipts::execute_sale_void},
    {"sale.cancel", "settlement", "cancel", &receipts::execute_sale_cancel},
    {"sale.discount", "settlement", "discount", &receipts::execute_sale_discount},
    {"sale.return", "stock", "return", &receipts::execute_sale_return},
    {"invoice.issue", "settlement", "issue", &receipts::execute_invoice_issue},
    {"invoice.correct", "settlement", "void", &receipts::execute_invoice_void},
    {"stock.return", "stock", "unstock", &receipts::execute_purchase_return},
    {"customer_payment.record", "settlement", "record", &receipts::execute_customer_payment},
    {"supplier_payment.record", "settlement", "record", &receipts::execute_supplier_payment},
    {"customer_payment.reverse", "settlement", "reverse", &receipts::execute_customer_payment_reverse},
    {"supplier_payment.reverse", "settlement", "reverse", &receipts::execute_supplier_payment_reverse},
    {"stock.adjust", "stock", "", &receipts::execute_stock_adjust},
    {"stock.transfer.dispatch", "stock", "", &receipts::execute_stock_transfer},
    {"stock.count", "stock", "", &receipts::execute_stock_count},
    {"order.fulfill", "stock", "", &receipts::execute_order_fulfill},
    {"stock.receive", "stock", "", &receipts::execute_stock_receive},
    {"stock.assemble", "stock", "", &receipts::execute_stock_assemble},
    {"order.ship", "stock", "", &receipts::shipments::execute_order_ship},
    {"order.ship.edit", "stock", "", &receipts::shipments::execute_order_ship_edit},
    {"order.ship.cancel", "stock", "", &receipts::shipments::execute_order_ship_cancel},
}};

}  // namespace

json dispatch_operation(store::Store& store, const CommandCall& call) {
    const Route* route = nullptr;
    for (const auto& candidate : kRoutes)
        if (candidate.type == call.type) {
            route = &candidate;
            break;
        }
    if (!route || route->family != call.family) throw fail("This command operation is unsupported.");
    static const json kNoObject = json::object();
    const json& payload = call.payload ? *call.payload : kNoObject;
    const json& context = call.context ? *call.context : kNoObject;
    if (!route->action.empty() && receipts::text_of(payload, "action") != route->action)
        throw fail("The command payload names a different operation.");
    return store.transaction([&](store::Store& s) {
        json result = route->run(s, call.actor_id, call.device_id, call.request_id, payload, context);
        if (!receipts::for_request(s, call.request_id)) throw fail("The execution receipt is missing.");
        return result;
    });
}

}  // namespace orvik_store::cloud_commands
