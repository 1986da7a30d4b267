#include <nlohmann/json.hpp>

#include "orvik_core/accounts/customer_balance.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_core::accounts {

namespace {

using nlohmann::json;

const json& at(const json& object, const char* key) {
    static const json kNull = nullptr;
    if (!object.is_object()) return kNull;
    auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

std::string dataset_text(const json& object, const char* key) {
    const json& v = at(object, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

std::optional<std::string> dataset_optional_text(const json& object, const char* key) {
    const json& v = at(object, key);
    return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
}

double dataset_number(const json& object, const char* key) { return text::js_to_number(at(object, key), 0); }

const json& list(const json& object, const char* key) {
    static const json kEmpty = json::array();
    const json& v = at(object, key);
    return v.is_array() ? v : kEmpty;
}

bool marked(const json& object, const char* key) {
    const json& v = at(object, key);
    return v.is_string() && !v.get_ref<const std::string&>().empty();
}

}  // namespace

BalanceDataset balance_dataset_from_json(const nlohmann::json& data_set) {
    BalanceDataset data;
    for (const auto& o : list(data_set, "salesOrders")) {
        BalanceOrder order{dataset_text(o, "id"),           dataset_text(o, "customerId"), dataset_text(o, "status"), {},
                           dataset_optional_text(o, "deletedAt"), dataset_number(o, "total"), dataset_number(o, "paid")};
        for (const auto& l : list(o, "lines")) {
            const double factor = dataset_number(l, "unitFactor");
            order.lines.push_back(
                {dataset_text(l, "productId"), dataset_number(l, "quantity"), factor > 0 ? factor : 1.0, dataset_number(l, "lineTotal")});
        }
        data.sales_orders.push_back(std::move(order));
    }
    for (const auto& i : list(data_set, "invoices"))
        data.invoices.push_back({dataset_text(i, "customerId"), dataset_text(i, "status"), dataset_optional_text(i, "salesOrderId"),
                                 std::nullopt, dataset_number(i, "total"), dataset_number(i, "paid")});
    for (const auto& p : list(data_set, "customerPayments"))
        data.customer_payments.push_back({dataset_text(p, "customerId"), dataset_text(p, "method"), dataset_optional_text(p, "allocationsJson"),
                                          dataset_optional_text(p, "salesOrderId"), dataset_optional_text(p, "deletedAt"),
                                          dataset_optional_text(p, "voidedAt"), dataset_optional_text(p, "lifecycleStatus"),
                                          dataset_number(p, "amount")});
    for (const auto& m : list(data_set, "stockMovements"))
        data.stock_movements.push_back({dataset_text(m, "type"), dataset_text(m, "productId"), dataset_number(m, "qty"),
                                        dataset_optional_text(m, "relatedDocumentId"),
                                        marked(m, "deleted_at") || marked(m, "deletedAt")});
    for (const auto& c : list(data_set, "customers"))
        data.customers.push_back({dataset_text(c, "id"), dataset_optional_text(c, "sourceSystem"), dataset_number(c, "balance")});
    return data;
}

}  // namespace orvik_core::accounts
