#include <nlohmann/json.hpp>

#include "orvik_core/customer_balance.hpp"
#include "orvik_core/report_dataset.hpp"
#include "orvik_core/js_number.hpp"

namespace orvik_core::customer_balance {

namespace {

using nlohmann::json;

const json& at(const json& object, const char* key) {
    static const json kNull = nullptr;
    if (!object.is_object()) return kNull;
    auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

std::string text_at(const json& object, const char* key) {
    const json& v = at(object, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

std::optional<std::string> optional_text_at(const json& object, const char* key) {
    const json& v = at(object, key);
    return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
}

double number_at(const json& object, const char* key) { return js_number::js_to_number(at(object, key), 0); }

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
        BalanceOrder order{text_at(o, "id"),           text_at(o, "customerId"), text_at(o, "status"), {},
                           optional_text_at(o, "deletedAt"), number_at(o, "total"), number_at(o, "paid")};
        for (const auto& l : list(o, "lines")) {
            const double factor = number_at(l, "unitFactor");
            order.lines.push_back(
                {text_at(l, "productId"), number_at(l, "quantity"), factor > 0 ? factor : 1.0, number_at(l, "lineTotal")});
        }
        data.sales_orders.push_back(std::move(order));
    }
    for (const auto& i : list(data_set, "invoices"))
        data.invoices.push_back({text_at(i, "customerId"), text_at(i, "status"), optional_text_at(i, "salesOrderId"),
                                 std::nullopt, number_at(i, "total"), number_at(i, "paid")});
    for (const auto& p : list(data_set, "customerPayments"))
        data.customer_payments.push_back({text_at(p, "customerId"), text_at(p, "method"), optional_text_at(p, "allocationsJson"),
                                          optional_text_at(p, "salesOrderId"), optional_text_at(p, "deletedAt"),
                                          optional_text_at(p, "voidedAt"), optional_text_at(p, "lifecycleStatus"),
                                          number_at(p, "amount")});
    for (const auto& m : list(data_set, "stockMovements"))
        data.stock_movements.push_back({text_at(m, "type"), text_at(m, "productId"), number_at(m, "qty"),
                                        optional_text_at(m, "relatedDocumentId"),
                                        marked(m, "deleted_at") || marked(m, "deletedAt")});
    for (const auto& c : list(data_set, "customers"))
        data.customers.push_back({text_at(c, "id"), optional_text_at(c, "sourceSystem"), number_at(c, "balance")});
    return data;
}

}  // namespace orvik_core::customer_balance

namespace orvik_core::reports {

ReportDataset read_report_dataset(const nlohmann::json& data_set) {
    return customer_balance::balance_dataset_from_json(data_set);
}

}  // namespace orvik_core::reports
