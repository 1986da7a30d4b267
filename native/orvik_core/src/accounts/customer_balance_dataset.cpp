#include <nlohmann/json.hpp>

#include "orvik_core/accounts/customer_balance.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_core::accounts {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;

double dataset_number(const json& object, const char* key) { return text::js_to_number(Fields(object).at(key), 0); }

bool marked(const json& object, const char* key) {
    const json& v = Fields(object).at(key);
    return v.is_string() && !v.get_ref<const std::string&>().empty();
}

}  // namespace

BalanceDataset balance_dataset_from_json(const nlohmann::json& data_set) {
    BalanceDataset data;
    for (const auto& o : Fields(data_set).list("salesOrders")) {
        BalanceOrder order{Fields(o).text("id"),
                           Fields(o).text("customerId"),
                           Fields(o).text("status"),
                           {},
                           Fields(o).optional_text("deletedAt"),
                           dataset_number(o, "total"),
                           dataset_number(o, "paid")};
        for (const auto& l : Fields(o).list("lines")) {
            const double factor = dataset_number(l, "unitFactor");
            order.lines.push_back({Fields(l).text("productId"), dataset_number(l, "quantity"),
                                   factor > 0 ? factor : 1.0, dataset_number(l, "lineTotal")});
        }
        data.sales_orders.push_back(std::move(order));
    }
    for (const auto& i : Fields(data_set).list("invoices"))
        data.invoices.push_back({Fields(i).text("customerId"), Fields(i).text("status"),
                                 Fields(i).optional_text("salesOrderId"), std::nullopt, dataset_number(i, "total"),
                                 dataset_number(i, "paid")});
    for (const auto& p : Fields(data_set).list("customerPayments"))
        data.customer_payments.push_back({Fields(p).text("customerId"), Fields(p).text("method"),
                                          Fields(p).optional_text("allocationsJson"),
                                          Fields(p).optional_text("salesOrderId"), Fields(p).optional_text("deletedAt"),
                                          Fields(p).optional_text("voidedAt"),
                                          Fields(p).optional_text("lifecycleStatus"), dataset_number(p, "amount")});
    for (const auto& m : Fields(data_set).list("stockMovements"))
        data.stock_movements.push_back({Fields(m).text("type"), Fields(m).text("productId"), dataset_number(m, "qty"),
                                        Fields(m).optional_text("relatedDocumentId"),
                                        marked(m, "deleted_at") || marked(m, "deletedAt")});
    for (const auto& c : Fields(data_set).list("customers"))
        data.customers.push_back(
            {Fields(c).text("id"), Fields(c).optional_text("sourceSystem"), dataset_number(c, "balance")});
    return data;
}

}  // namespace orvik_core::accounts
